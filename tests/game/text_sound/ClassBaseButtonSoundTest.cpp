// The music and effects switches of the real settings panel: what they show for a stored
// state, what a press does to the mixer and the store, and that the state outlives a restart.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/store/Prefs.h"
#include "game/core/NotificationCenter.h"
#include "game/text_sound/ClassButMusic.h"
#include "game/text_sound/ClassButSound.h"
#include "game/text_sound/ClassMusic.h"
#include "game/text_sound/Sound.h"
#include "support/RecordingBackend.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// One run of the game: an engine with its store on `dir` and the settings panel open.
struct GameRun {
    engine::Engine eng;
    engine::audio::AudioSystem* audio = nullptr;
    engine::GameObject* panel = nullptr;
    explicit GameRun(const fs::path& dir) {
        NotificationCenter::getI().clearCallbacks();
        engine::Prefs::install(eng, engine::Prefs::open(dir.string()));
        engine::Screen::setSize(1280, 720);
        audio = &engine::audio::AudioSystem::install(eng, true);
        // What the menu does when it is made.
        ClassButSound::Init();
        ClassButMusic::Init();
        panel = engine::instantiate("sliderSettings");
        eng.runFrames(2);
    }
    ~GameRun() { NotificationCenter::getI().clearCallbacks(); }
    engine::GameObject* button(const char* name) {
        return panel->find(std::string("PanelMove/") + name);
    }
    bool shows(const char* name, const char* pic) { return button(name)->find(pic)->activeSelf(); }
    void press(const char* name) {
        button(name)->sendMessage("OnPointerDown"); // as the canvas tells it
        button(name)->sendMessage("OnPointerUp");
        eng.runFrames(1);
    }
    float param(const char* p) {
        float v = 999;
        EXPECT_TRUE(audio->mixer().getFloat(p, v));
        return v;
    }
    size_t clicks() {
        size_t n = 0;
        for (auto& e : testing_support::recorded(audio)->log)
            if (e.clip.find("UI/click") != std::string::npos) ++n;
        return n;
    }
};

// One row per switch, so the same test body runs for both. `onDb` is the mixer level expected
// while the switch is on, and `state` points to the live static mute value, 1 meaning muted.
struct Switch {
    const char* button;
    const char* key; // crossed: the music switch lives under "SOUND_IDSAVE"
    const char* param;
    float onDb;
    int* state;
};
const Switch kSwitches[] = {
    {"butMusic", "SOUND_IDSAVE", "musicValume", 0, &ClassButMusic::IsMuteMusic},
    {"butSound", "MUSIC_IDSAVE", "soundsValume", 1, &ClassButSound::IsMuteSound},
};

} // namespace

// Covers a store with nothing saved, one saved as on and one saved as off. Only 1 means off: with
// -1 nothing is written beforehand, the switch comes up on, and 0 is then found in the store.
TEST(SoundSwitches, StoredStateShowsItsPicture) {
    for (const Switch& s : kSwitches)
        for (int stored : {-1, 0, 1}) {
            TempDir dir;
            {
                // This engine is gone at the end of the block, before `GameRun` opens the same
                // directory.
                engine::Engine pre;
                engine::Prefs::install(pre, engine::Prefs::open(dir.path.string()));
                if (stored >= 0) engine::prefs().setInt(s.key, stored);
            }
            GameRun run(dir.path);
            const bool off = stored == 1;
            EXPECT_EQ(run.shows(s.button, "picOpen"), !off) << s.button << " stored " << stored;
            EXPECT_EQ(run.shows(s.button, "picClose"), off) << s.button << " stored " << stored;
            // The fallback of -1 differs from both states, so a switch that stored nothing is
            // caught.
            EXPECT_EQ(engine::prefs().getInt(s.key, -1), off ? 1 : 0) << "written back";
            EXPECT_FLOAT_EQ(run.param(s.param), off ? -80 : s.onDb);
        }
}

TEST(SoundSwitches, PressMutesTheGroupAndTwiceRestores) {
    for (const Switch& s : kSwitches) {
        TempDir dir;
        // A new directory starts with both switches on, so the first press mutes and the second
        // restores.
        GameRun run(dir.path);
        run.press(s.button);
        EXPECT_EQ(*s.state, 1) << s.button;
        EXPECT_FLOAT_EQ(run.param(s.param), -80) << s.button;
        EXPECT_EQ(engine::prefs().getInt(s.key, -1), 1);
        EXPECT_TRUE(run.shows(s.button, "picClose"));
        EXPECT_FALSE(run.shows(s.button, "picOpen"));
        // The other group is left alone.
        const Switch& other = &s == &kSwitches[0] ? kSwitches[1] : kSwitches[0];
        EXPECT_FLOAT_EQ(run.param(other.param), other.onDb);
        EXPECT_EQ(*other.state, 0);

        run.press(s.button);
        EXPECT_EQ(*s.state, 0);
        EXPECT_FLOAT_EQ(run.param(s.param), s.onDb);
        EXPECT_EQ(engine::prefs().getInt(s.key, -1), 0);
        EXPECT_TRUE(run.shows(s.button, "picOpen"));
        EXPECT_FALSE(run.shows(s.button, "picClose"));
    }
}

TEST(SoundSwitches, SwitchesOutliveARestart) {
    TempDir dir;
    {
        GameRun first(dir.path);
        first.press("butMusic");
    }
    {
        GameRun second(dir.path);
        EXPECT_EQ(ClassButMusic::IsMuteMusic, 1);
        EXPECT_EQ(ClassButSound::IsMuteSound, 0);
        EXPECT_FLOAT_EQ(second.param("musicValume"), -80);
        EXPECT_TRUE(second.shows("butMusic", "picClose"));
        EXPECT_TRUE(second.shows("butSound", "picOpen"));
        engine::ClipRef menu;
        menu.path = "Sounds/Menu/musMenu";
        ClassMusic::PlayMusic(menu);
        EXPECT_TRUE(testing_support::recorded(second.audio)->log.empty())
            << "no music while it is off";
        second.press("butSound");
        second.press("butMusic");
        EXPECT_TRUE(testing_support::recorded(second.audio)->log.empty())
            << "music on starts no track, and with effects off the click is silent";
    }
    {
        GameRun third(dir.path);
        EXPECT_EQ(ClassButMusic::IsMuteMusic, 0);
        EXPECT_EQ(ClassButSound::IsMuteSound, 1);
        EXPECT_FLOAT_EQ(third.param("soundsValume"), -80);
        EXPECT_FLOAT_EQ(third.param("musicValume"), 0);
        EXPECT_TRUE(third.shows("butSound", "picClose"));
    }
}

TEST(SoundSwitches, EffectsOffIsSilentOnClicks) {
    TempDir dir;
    GameRun run(dir.path);
    run.press("butSound"); // off: the switch acts first, so no click
    EXPECT_EQ(run.clicks(), 0u);
    run.press("butSound"); // on again: it clicks
    EXPECT_EQ(run.clicks(), 1u);
    run.press("butMusic"); // the music switch clicks while effects are on
    EXPECT_EQ(run.clicks(), 2u);
}
