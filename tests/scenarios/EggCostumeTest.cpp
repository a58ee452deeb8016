// A real level played headless in each of the eight costumes: the choice stored before the
// level loads dresses every egg, each egg in its own variant of that costume.
#include <cstdio>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Prefs.h"
#include "game/core/AutoFade.h"
#include "game/core/NotificationCenter.h"
#include "game/eggs/ClassEggAnimation.h"
#include "game/eggs/ClassPartEgg.h"

namespace {
using K = ClassIconSliderWardrobeKeys;
constexpr const char* kLevel = "level_002"; // a level with two eggs

// The number is padded to two digits: strip("telo", 3) gives "egg/costume/telo03".
std::string strip(const char* part, int frame) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "egg/costume/%s%02d", part, frame);
    return buf;
}
std::string spriteOf(engine::GameObject* egg, const char* path) {
    engine::GameObject* o = egg->find(path);
    auto* r = o ? o->getComponent<engine::SpriteRenderer>() : nullptr;
    // A missing object or renderer gives a text of its own, so it can't pass for the empty sprite
    // path that the default costume expects.
    return r ? r->sprite.path : "missing " + std::string(path);
}
} // namespace

TEST(EggCostumes, EveryEggOfALevelWearsTheChosenCostume) {
    for (const char* costume : K::Costumes) {
        SCOPED_TRACE(costume);
        // The notification center and the fade keep static state that survives the previous pass's
        // engine, so both are reset before a new one is made.
        NotificationCenter::getI().clearCallbacks();
        AutoFade::ResetForTests();
        engine::Engine eng;
        // Preferences live in memory and are opened afresh in each pass, so no costume carries
        // over from the one before.
        engine::Prefs::install(eng, engine::Prefs::openInMemory());
        engine::Screen::setSize(1280, 720);
        engine::audio::AudioSystem::install(eng, true);
        engine::ScriptedInput::install(eng);
        // Must be stored before the scene loads, since nothing tells the eggs of the choice
        // afterwards.
        engine::prefs().setString(K::NAME_WARDROBE, costume);
        ASSERT_TRUE(engine::scenes().loadSceneNow(kLevel));
        eng.runFrames(5);

        const auto eggs = eng.findObjectsOfType<ClassEggAnimation>();
        // With fewer than two eggs the check for distinct variants would prove nothing.
        ASSERT_GE(eggs.size(), 2u);
        std::set<int> variants;
        const bool plain = std::string(costume) == K::DEFAULT;
        for (ClassEggAnimation* a : eggs) {
            engine::GameObject* egg = a->gameObject();
            // The frame is the egg's own variant plus the costume's offset: with variant 1 and an
            // offset of 8, say, the body would show "egg/costume/telo09".
            const int n = a->numID_ForWardRobe + ClassPartEgg::CostumeOffset(costume);
            variants.insert(a->numID_ForWardRobe);
            EXPECT_EQ(spriteOf(egg, "eggTelo/costumeTelo"), plain ? "" : strip("telo", n));
            engine::GameObject* hat = egg->find("eggTelo/shapka");
            ASSERT_NE(hat, nullptr);
            EXPECT_EQ(hat->activeSelf(), !plain);
            if (!plain) {
                EXPECT_EQ(spriteOf(egg, "eggTelo/shapka"), strip("shapka", n));
            }
            // This holds for the default costume too: its parts still record the frame, though the
            // body shows no costume sprite and the hat is off.
            for (auto* part : egg->getComponentsInChildren<ClassPartEgg>(true))
                EXPECT_EQ(part->lastFrame, n) << part->nameAnim;
        }
        // The set drops duplicates, so the sizes match only if no two eggs share a variant.
        EXPECT_EQ(variants.size(), eggs.size()) << "each egg its own variant";
        // Callbacks point at components of this pass's engine, which is destroyed at the closing
        // brace, so they are dropped first.
        NotificationCenter::getI().clearCallbacks();
    }
}
