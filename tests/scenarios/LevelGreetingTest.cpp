// What greets the player in a level before the first disaster, on level 3 of the content: the
// picture that points at the bar fades in after a second and leaves at the first selection;
// the large level number fades as it rises, so it never stands over the disaster's name.
#include <gtest/gtest.h>

#include "tests/scenarios/FireRig.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/UI.h"
#include "game/disasters/ClassNameDisasterSlider.h"
#include "game/progress/ClassNumLevel.h"
#include "game/world/ClassPicBoom.h"

namespace {

constexpr int kLevel = 3;

struct LevelGreeting : scenario::FireRig {
    float picAlpha() {
        auto* p = ClassPicBoom::PicBoom.get();
        return p && p->render ? p->render->color.a : -1;
    }
    float numberAlpha() {
        auto* n = eng.findObjectOfType<ClassNumLevel>();
        if (!n) return 0;
        float most = 0;
        for (auto* l : n->gameObject()->getComponentsInChildren<engine::UILabel>())
            most = std::max(most, l->color.a);
        return most;
    }
};

} // namespace

TEST_F(LevelGreeting, ThePictureFadesInAfterASecondAndGoesAtTheFirstSelection) {
    load(kLevel);
    ASSERT_TRUE(ClassPicBoom::PicBoom) << "every level's bar brings the picture";
    EXPECT_EQ(picAlpha(), 0);
    frames(55);
    EXPECT_EQ(picAlpha(), 0) << "nothing before a second";
    ASSERT_TRUE(until([&] { return ClassPicBoom::PicBoom->isShown; }, 60));
    EXPECT_GE(picAlpha(), 0.94f);

    tapWorld(iconAt(0)->position());
    frames(4);
    ASSERT_TRUE(ClassPicBoom::PicBoom) << "it fades, it does not vanish";
    EXPECT_LT(picAlpha(), 0.95f);
    EXPECT_TRUE(until([&] { return !ClassPicBoom::PicBoom; }, 30)) << "gone within half a second";
    // A second selection finds no picture, and nothing comes back.
    tapWorld(iconAt(0)->position());
    frames(120);
    EXPECT_FALSE(ClassPicBoom::PicBoom);
}

TEST_F(LevelGreeting, ASelectionBeforeThePictureShowsRemovesItAtOnce) {
    load(kLevel);
    frames(20);
    tapWorld(iconAt(0)->position());
    frames(4);
    EXPECT_FALSE(ClassPicBoom::PicBoom) << "never shown: no flash of a picture fading out";
    frames(90);
    EXPECT_TRUE(eng.findObjectsOfType<ClassPicBoom>().empty());
}

TEST_F(LevelGreeting, TheLevelNumberIsGoneBeforeItReachesTheDisastersName) {
    load(kLevel);
    frames(60);
    EXPECT_GT(numberAlpha(), 0.5f) << "the number greets the player";
    tapWorld(iconAt(0)->position());
    frames(4);
    auto* banner = ClassNameDisasterSlider::m_instance.get();
    ASSERT_NE(banner, nullptr);
    ASSERT_FALSE(banner->textDisaster->text.empty()) << "the disaster's name shows at once";
    // A quarter of a second of real time later the number is invisible, while its rise has
    // not yet brought it up to the name.
    frames(17);
    EXPECT_EQ(numberAlpha(), 0);
    EXPECT_TRUE(until(
        [] { return engine::Engine::current().findObjectOfType<ClassNumLevel>() == nullptr; }, 150))
        << "and it leaves after its rise";
}
