// The frame each costume part shows for a costume and an egg's costume number, and eggs made
// from the egg template dressed in the stored costume, five variants in turn.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Prefs.h"
#include "game/eggs/ClassEggAnimation.h"
#include "game/eggs/ClassPartEgg.h"

namespace {
using K = ClassIconSliderWardrobeKeys;

// One row: the costume, the egg's number from 1 to 5, and the frame for each part. A costume has
// five consecutive frames after its offset: pirates start at 15, so number 3 gives body frame 3 +
// 15 = 18, while the eyes go back to 3 and the glasses to 13.
struct Frames {
    const char* costume;
    int num;
    int body, eyes, glasses, hat;
};
// Mouth follows the eyes.
const Frames kTable[] = {
    {K::PIRATES, 3, 18, 3, 13, 18}, {K::DEFAULT, 1, 26, 1, 6, 26},   {"SOMETHING", 2, 2, 2, 2, 2},
    {K::FASHION, 5, 5, 5, 5, 5},    {K::KING, 1, 6, 1, 6, 6},        {K::NINJAS, 4, 14, 4, 9, 14},
    {K::VIKINGS, 2, 22, 2, 7, 22},  {K::CHRISMAS, 1, 31, 31, 6, 31}, {K::WINTER, 5, 40, 40, 10, 40},
    {K::PIRATES, 1, 16, 1, 11, 16},
};
} // namespace

TEST(ClassPartEgg, FrameTablePerPart) {
    for (const Frames& f : kTable) {
        SCOPED_TRACE(std::string(f.costume) + " " + std::to_string(f.num));
        // The frame before a part maps it to its own strip. An unknown name such as SOMETHING has
        // offset 0, so number 2 stays 2.
        const int n = f.num + ClassPartEgg::CostumeOffset(f.costume);
        EXPECT_EQ(n, f.body);
        // Only CHRISMAS and WINTER keep n for the eyes (31 and 40); the other rows return to the
        // egg's number, as KING 1 does from n = 6 to 1.
        EXPECT_EQ(ClassEggGlaza::MapFrame(n), f.eyes);
        EXPECT_EQ(ClassEggRot::MapFrame(n), f.eyes);
        EXPECT_EQ(ClassEggOchki::MapFrame(n), f.glasses);
    }
}

namespace {
// Clears the static egg numbering for every test, so the first egg made is number 1.
struct DressedEggs : ::testing::Test {
    engine::Engine eng;
    DressedEggs() {
        engine::Prefs::install(eng, engine::Prefs::openInMemory());
        ClassEggAnimation::ClearStaticVar();
    }
    // Returns "?" when the object or its renderer is missing, so that this cannot pass for the
    // empty path of a part that shows nothing.
    std::string spriteOf(engine::GameObject* egg, const char* path) {
        engine::GameObject* o = egg->find(path);
        EXPECT_NE(o, nullptr) << path;
        auto* r = o ? o->getComponent<engine::SpriteRenderer>() : nullptr;
        return r ? r->sprite.path : "?";
    }
    // Frames are padded to two digits: frame 6 of "telo" is egg/costume/telo06.
    static std::string strip(const char* part, int frame) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "egg/costume/%s%02d", part, frame);
        return buf;
    }
};
} // namespace

TEST_F(DressedEggs, SixEggsWearFiveVariantsOfTheStoredCostume) {
    engine::prefs().setString(K::NAME_WARDROBE, K::PIRATES);
    std::vector<engine::GameObject*> eggs;
    for (int i = 0; i < 6; ++i)
        eggs.push_back(engine::instantiate("eggs/egg", {i * 1.0f, 0, 0}));
    eng.runFrames(4);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        auto* a = eggs[i]->getComponent<ClassEggAnimation>();
        const int num = i % 5 + 1;
        ASSERT_EQ(a->numID_ForWardRobe, num);
        // 15 is the pirates' offset, so the six eggs show 16 to 20 and then 16 again.
        const int n = 15 + num;
        EXPECT_EQ(spriteOf(eggs[i], "eggTelo/costumeTelo"), strip("telo", n));
        EXPECT_EQ(spriteOf(eggs[i], "eggTelo/shapka"), strip("shapka", n));
        EXPECT_EQ(spriteOf(eggs[i], "eggGlaza/ochki"), strip("ochki", n))
            << "the patches stand at 11-15 of their strip, drawn as the pirates' own";
        EXPECT_EQ(spriteOf(eggs[i], "eggGlaza/costumeGlaza"), "");
        EXPECT_TRUE(eggs[i]->find("eggTelo/shapka")->activeSelf());
    }
    // Five parts per egg register in this static list: 30 for six eggs, and 25 once a destroyed
    // egg has taken its own out.
    EXPECT_EQ(ClassPartEgg::ArrPartEgg.size(), 6u * 5u);
    eng.destroy(eggs[0]);
    eng.runFrames(1);
    EXPECT_EQ(ClassPartEgg::ArrPartEgg.size(), 5u * 5u);
}

TEST_F(DressedEggs, TheDefaultCostumeHasNoHat) {
    // No costume is stored here, which counts as the default one. Its offset is 25, hence frame 26
    // for egg number 1.
    auto* egg = engine::instantiate("eggs/egg", {0, 0, 0});
    eng.runFrames(4);
    engine::GameObject* hat = egg->find("eggTelo/shapka");
    ASSERT_NE(hat, nullptr);
    EXPECT_FALSE(hat->activeSelf());
    EXPECT_EQ(hat->getComponent<ClassEggShapka>()->lastFrame, 26) << "still told its frame";
    EXPECT_EQ(spriteOf(egg, "eggGlaza/ochki"), "");
}
