#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/store/Prefs.h"
#include "game/text_sound/ClassButMusic.h"
#include "game/text_sound/ClassButSound.h"
#include "game/text_sound/ClassMusic.h"
#include "game/text_sound/Sound.h"
#include "support/RecordingBackend.h"

using namespace engine;

namespace {

// Sets only the path, so a clip that does not exist can be named as well.
ClipRef clip(const char* path) {
    ClipRef r;
    r.path = path;
    return r;
}

struct SoundTest : ::testing::Test {
    std::string oldContent;
    Engine eng;
    Prefs& store = Prefs::install(eng, Prefs::openInMemory());
    audio::AudioSystem& audio = audio::AudioSystem::install(eng, true);
    testing_support::RecordingBackend& played = *testing_support::recorded(audio);

    SoundTest() {
        // Copied into a string at once, because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* d = std::getenv("TD_CONTENT_DIR")) oldContent = d;
        setenv("TD_CONTENT_DIR", TD_SOURCE_DIR "/tests/fixtures/audio", 1);
        ClassButMusic::IsMuteMusic = 0;
        ClassButSound::IsMuteSound = 0;
        // Leaves the registry null, the state RegistryOfLongSounds expects before Init.
        Sound::arrSounds.reset();
    }
    ~SoundTest() override {
        // An empty copy stands for a variable that was not set, so it is removed instead of being
        // set to nothing.
        if (oldContent.empty())
            unsetenv("TD_CONTENT_DIR");
        else
            setenv("TD_CONTENT_DIR", oldContent.c_str(), 1);
    }
    AudioSource* source() { return eng.createObject("src")->addComponent<AudioSource>(); }
    float param(const char* name) {
        // 999 is none of the levels expected here, so a lookup that leaves v alone also fails the
        // caller's comparison.
        float v = 999;
        EXPECT_TRUE(audio.mixer().getFloat(name, v));
        return v;
    }
    // A change of scene: everything but the survivors goes.
    void changeScene() {
        eng.destroyAll(true);
        eng.runFrames(1);
    }
};

} // namespace

// After the clip come volume, loop, long and replace. Left out, they mean 0.5, no loop, not long,
// and replace.
TEST_F(SoundTest, PlayArguments) {
    AudioSource* src = source();
    Sound::Play(nullptr, clip("click"));
    Sound::Play(src, ClipRef());
    Sound::Play(src, clip("no/such/clip"));
    EXPECT_TRUE(played.log.empty()) << "a missing source or clip plays nothing";

    Sound::Play(src, clip("click"));
    ASSERT_EQ(played.log.size(), 1u);
    EXPECT_EQ(played.log[0].clip, "click");
    EXPECT_FLOAT_EQ(played.log[0].volume, 0.5f) << "default volume";
    EXPECT_FALSE(played.log[0].loop);
    EXPECT_EQ(played.log[0].group, "sound");

    // Replacing (the default) restarts even the same clip.
    Sound::Play(src, clip("click"), 0.8f);
    EXPECT_EQ(played.log.size(), 2u);

    // Not replacing the same clip: only volume and looping change; the sound goes on.
    Sound::Play(src, clip("click"), 0.3f, true, false, false);
    EXPECT_EQ(played.log.size(), 2u);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->volume, 0.3f);
    EXPECT_TRUE(src->loop);

    // Not replacing, but another clip: it is a replacement after all.
    Sound::Play(src, clip("musGame"), 1, false, false, false);
    ASSERT_EQ(played.log.size(), 3u);
    EXPECT_EQ(played.log[2].clip, "musGame");
    EXPECT_EQ(src->clip.path, "musGame");
}

TEST_F(SoundTest, RegistryOfLongSounds) {
    AudioSource* src = source();
    // A looping sound would be registered, but without a registry it is simply played and is not
    // added later by Init.
    Sound::Play(src, clip("click"), 0.5f, true);
    EXPECT_EQ(Sound::arrSounds, nullptr) << "no registry before Init";

    Sound::Init();
    ASSERT_NE(Sound::arrSounds, nullptr);
    EXPECT_TRUE(Sound::arrSounds->empty());
    Sound::Play(src, clip("click"));                    // short: not kept
    Sound::Play(src, clip("click"), 0.5f, true);        // looping
    Sound::Play(src, clip("click"), 0.5f, false, true); // long
    // All three calls use one source and two entries result, so entries are not merged by source.
    EXPECT_EQ(Sound::arrSounds->size(), 2u);
    Sound::DestroyAllSounds();
    EXPECT_EQ(Sound::arrSounds, nullptr);
}

// A muted call still sets clip, volume, looping and mixer group on the source; only the start is
// left out.
TEST_F(SoundTest, SoundOffStartsNothing) {
    ClassButSound::IsMuteSound = 1;
    AudioSource* src = source();
    Sound::Play(src, clip("click"), 0.7f, true);
    EXPECT_TRUE(played.log.empty());
    EXPECT_EQ(src->clip.path, "click");
    EXPECT_FLOAT_EQ(src->volume, 0.7f);
    EXPECT_TRUE(src->loop);
    EXPECT_EQ(src->outputGroup, "sound");
}

TEST_F(SoundTest, MusicKeptAcrossScenesForTheSameTrack) {
    ClassMusic::PlayMusic(clip("musGame"), 0.61f);
    ASSERT_EQ(played.log.size(), 1u);
    EXPECT_EQ(played.log[0].group, "music");
    EXPECT_TRUE(played.log[0].loop);
    ClassMusic* player = ClassMusic::Music.get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gameObject()->name(), "ClassMusic");

    changeScene();
    // Comparing with the earlier pointer shows that the same player lives on, not that a new one
    // was made.
    ASSERT_EQ(ClassMusic::Music.get(), player) << "the player survives scene changes";
    ClassMusic::PlayMusic(clip("musGame"), 1.0f);
    EXPECT_EQ(played.log.size(), 1u) << "same track: no restart";
    EXPECT_TRUE(player->audioSours->isPlaying());
    EXPECT_FLOAT_EQ(player->audioSours->volume, 0.61f) << "its volume stays";

    changeScene();
    ClassMusic::PlayMusic(clip("musMenu"));
    ASSERT_EQ(played.log.size(), 2u);
    EXPECT_EQ(played.log[1].clip, "musMenu");
    EXPECT_FLOAT_EQ(played.log[1].volume, 1.0f);

    // A stopped track asked for again plays again.
    ClassMusic::StopMusic();
    EXPECT_FALSE(player->audioSours->isPlaying());
    ClassMusic::PlayMusic(clip("musMenu"));
    EXPECT_EQ(played.log.size(), 3u);
    // Pausing holds the track; resuming goes on with it, no new play from the start.
    ClassMusic::PauseMusic();
    EXPECT_FALSE(player->audioSours->isPlaying());
    ClassMusic::ResumeMusic();
    EXPECT_EQ(played.log.size(), 3u);
    // The counts are read before the second pause below, which would raise pauses to 2.
    EXPECT_EQ(played.pauses, 1);
    EXPECT_EQ(played.resumes, 1);
    EXPECT_TRUE(player->audioSours->isPlaying());
    ClassMusic::PauseMusic();
    ClassMusic::PlayMusic(clip("musMenu"));
    EXPECT_EQ(played.log.size(), 3u) << "the paused track asked for again goes on";
    EXPECT_TRUE(player->audioSours->isPlaying());
}

// No track has been requested in this test, so the three calls must cope with having nothing to
// act on.
TEST_F(SoundTest, MusicPlayerWithoutTrack) {
    ClassMusic::StopMusic();
    ClassMusic::PauseMusic();
    ClassMusic::ResumeMusic();
    EXPECT_TRUE(played.log.empty());
}

TEST_F(SoundTest, MusicOffAtLaunch) {
    store.setInt("SOUND_IDSAVE", 1); // the music switch's key
    ClassButMusic::Init();
    ClassButSound::Init();
    EXPECT_EQ(ClassButMusic::IsMuteMusic, 1);
    EXPECT_EQ(ClassButSound::IsMuteSound, 0);
    EXPECT_FLOAT_EQ(param("musicValume"), -80);
    // The effects key is not stored, which reads as not muted. Unmuted effects sit at 1 but
    // unmuted music at 0.
    EXPECT_FLOAT_EQ(param("soundsValume"), 1);
    ClassMusic::PlayMusic(clip("musMenu"));
    EXPECT_TRUE(played.log.empty());

    // Switched on again (the settings panel does this): the next request plays.
    ClassButMusic::IsMuteMusic = 0;
    ClassMusic::SetIsMute(false);
    EXPECT_FLOAT_EQ(param("musicValume"), 0);
    ClassMusic::PlayMusic(clip("musMenu"));
    EXPECT_EQ(played.log.size(), 1u);
}

TEST_F(SoundTest, SwitchesStoreUnderCrossedKeys) {
    struct Case {
        bool music; // else effects
        bool mute;
        const char* param;
        float db;
        const char* key;
        int stored;
    };
    const std::vector<Case> cases = {
        {true, true, "musicValume", -80, "SOUND_IDSAVE", 1},
        {true, false, "musicValume", 0, "SOUND_IDSAVE", 0},
        {false, true, "soundsValume", -80, "MUSIC_IDSAVE", 1},
        {false, false, "soundsValume", 1, "MUSIC_IDSAVE", 0},
    };
    for (const auto& c : cases) {
        // Without this, SOUND_IDSAVE written by the two music cases would still be there when the
        // effects cases check that it is absent.
        store.deleteAll();
        if (c.music)
            ClassMusic::SetIsMute(c.mute);
        else
            Sound::SetIsMute(c.mute);
        EXPECT_FLOAT_EQ(param(c.param), c.db) << c.param << " mute " << c.mute;
        // The fallback -1 is neither 0 nor 1, so a key that was never written cannot pass for a
        // stored 0.
        EXPECT_EQ(store.getInt(c.key, -1), c.stored) << c.key;
        EXPECT_FALSE(store.hasKey(c.music ? "MUSIC_IDSAVE" : "SOUND_IDSAVE"))
            << "the other switch's key is untouched";
    }

    // Init reads each switch from its own key and writes it back as 0 or 1.
    store.setInt("MUSIC_IDSAVE", 1);
    // Only 1 mutes. The 7 is loaded into the flag as it stands, yet the mixer goes to 0, the
    // unmuted level, and 0 is written back to the key.
    store.setInt("SOUND_IDSAVE", 7);
    ClassButSound::Init();
    ClassButMusic::Init();
    EXPECT_EQ(ClassButSound::IsMuteSound, 1);
    EXPECT_FLOAT_EQ(param("soundsValume"), -80);
    EXPECT_EQ(ClassButMusic::IsMuteMusic, 7);
    EXPECT_FLOAT_EQ(param("musicValume"), 0);
    EXPECT_EQ(store.getInt("SOUND_IDSAVE"), 0);
}
