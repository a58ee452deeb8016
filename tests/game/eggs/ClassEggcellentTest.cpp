// The "EGGCELLENT!" banner of the level-complete panel: still while the panel slides in, then
// one flourish however many times its pulse comes round.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/store/Prefs.h"
#include "game/eggs/ClassEggcellent.h"
#include "support/RecordingBackend.h"

TEST(ClassEggcellent, OneFanfarePerBannerWhileItPulses) {
    engine::Engine eng;
    engine::Prefs::install(eng, engine::Prefs::openInMemory());
    engine::Screen::setSize(1280, 720);
    auto& audio = engine::audio::AudioSystem::install(eng, true);
    engine::GameObject* panel = engine::instantiate("sliderCompleteLevel");
    ASSERT_NE(panel, nullptr);
    engine::GameObject* ribbon = panel->find("PanelMove/ribbon");
    ASSERT_NE(ribbon, nullptr);
    auto* banner = ribbon->getComponent<ClassEggcellent>();
    ASSERT_NE(banner, nullptr) << "the panel's banner";
    const auto fanfares = [&] {
        const auto& log = testing_support::recorded(audio)->log;
        return std::count_if(log.begin(), log.end(),
                             [&](const auto& p) { return p.clip == banner->soundFanfar.path; });
    };
    eng.runFrames(2);
    EXPECT_EQ(fanfares(), 0) << "still while the panel slides in";
    // The panel plays the banner when it stops in the centre; the pulse then comes round
    // several times.
    eng.runFrames(60 * 5);
    ASSERT_TRUE(banner->anim && banner->anim->speed > 0);
    EXPECT_EQ(fanfares(), 1);
    const auto& log = testing_support::recorded(audio)->log;
    auto it = std::find_if(log.begin(), log.end(),
                           [&](const auto& p) { return p.clip == banner->soundFanfar.path; });
    ASSERT_NE(it, log.end());
    EXPECT_FLOAT_EQ(it->volume, ClassEggcellent::kVolume);
}
