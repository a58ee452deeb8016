#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "support/Presentation.h"
#include "support/RecordingBackend.h"

using namespace engine;

namespace {

TEST(Audio, SilentBackendRecordsPlaysWithGroupAndVolume) {
    testing_support::useFixtureContent();
    Engine eng;
    auto& sys = audio::AudioSystem::install(eng); // SDL_AUDIODRIVER=dummy: silent
    auto* silent = testing_support::recorded(sys);
    ASSERT_NE(silent, nullptr);

    auto* music = eng.createObject("music")->addComponent<AudioSource>();
    music->clip.path = "beep";
    music->loop = true;
    music->outputGroup = "music";
    music->volume = 0.8f;
    music->play();
    auto* fx = eng.createObject("fx")->addComponent<AudioSource>();
    ClipRef beep;
    beep.path = "beep";
    fx->playOneShot(beep, 0.5f);
    ClipRef missing;
    missing.path = "nothing";
    fx->playOneShot(missing); // skipped, not an error

    ASSERT_EQ(silent->log.size(), 2u);
    EXPECT_EQ(silent->log[0].clip, "beep");
    EXPECT_FLOAT_EQ(silent->log[0].volume, 0.8f);
    EXPECT_TRUE(silent->log[0].loop);
    EXPECT_EQ(silent->log[0].group, "music");
    EXPECT_FLOAT_EQ(silent->log[1].volume, 0.5f);
    EXPECT_EQ(silent->log[1].group, "sound");
    EXPECT_FALSE(silent->log[1].loop);

    // The one-shot is half a second long; the loop plays on until stopped.
    EXPECT_TRUE(music->isPlaying());
    eng.runFrames(40, 1.0f / 60);
    EXPECT_TRUE(music->isPlaying());
    music->stop();
    EXPECT_FALSE(music->isPlaying());
}

TEST(Audio, MixerGroupsTakeTheirVolumesInDecibels) {
    testing_support::useFixtureContent();
    Engine eng;
    auto& sys = audio::AudioSystem::install(eng);
    AudioMixer* mixer = AudioMixer::load("MyAudioMixer");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(AudioMixer::load("Other"), nullptr);
    float db = 1;
    ASSERT_TRUE(mixer->getFloat("musicValume", db));
    EXPECT_FLOAT_EQ(db, 0);
    EXPECT_FALSE(mixer->getFloat("musicVolume", db)); // only the exposed names

    auto* src = eng.createObject("m")->addComponent<AudioSource>();
    src->clip.path = "beep";
    src->loop = true;
    src->outputGroup = "music";
    src->play();
    int voice = 1;
    EXPECT_FLOAT_EQ(sys.silentBackend()->voiceLevel(voice), 1);
    ASSERT_TRUE(mixer->setFloat("musicValume", -80));
    EXPECT_FLOAT_EQ(sys.silentBackend()->voiceLevel(voice), 0); // playing sound follows at once
    mixer->setFloat("musicValume", -6.0206f);
    EXPECT_NEAR(sys.silentBackend()->voiceLevel(voice), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(mixer->groupGain("sound"), 1);
    mixer->setFloat("soundsValume", -80);
    EXPECT_FLOAT_EQ(mixer->groupGain("sound"), 0);
    src->playOneShot(src->clip);
    EXPECT_FLOAT_EQ(testing_support::recorded(sys)->log.back().gain, 0.5f); // music group
}

// A paused voice keeps its place: a one-second clip paused half way still has half a second
// to play after it resumes, and it is not "playing" while held.
TEST(Audio, PauseHoldsTheClipWhereItIs) {
    testing_support::useFixtureContent();
    Engine eng;
    auto& sys = audio::AudioSystem::install(eng);
    auto* silent = testing_support::recorded(sys);
    auto* src = eng.createObject("s")->addComponent<AudioSource>();
    src->clip.path = "beep"; // half a second long
    src->play();
    eng.runFrames(15, 1.0f / 60);
    src->pause();
    src->pause(); // twice is once
    EXPECT_TRUE(src->isPaused());
    EXPECT_FALSE(src->isPlaying());
    eng.runFrames(120, 1.0f / 60);
    EXPECT_TRUE(src->isPaused()) << "held voices do not run out";
    src->unPause();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(silent->log.size(), 1u) << "resuming is not a new play";
    EXPECT_EQ(silent->pauses, 1);
    EXPECT_EQ(silent->resumes, 1);
    eng.runFrames(10, 1.0f / 60);
    EXPECT_TRUE(src->isPlaying());
    eng.runFrames(10, 1.0f / 60);
    EXPECT_FALSE(src->isPlaying()) << "the rest of the clip ran out";
    src->unPause(); // nothing to resume
    EXPECT_EQ(silent->resumes, 1);
}

} // namespace

// The game's silent backend (a headless run, or a window without an audio device) forgets a
// voice when it ends: thousands of plays leave nothing behind, in the backend or the system.
TEST(Audio, SilentBackendKeepsNothingOfWhatItPlayed) {
    testing_support::useFixtureContent();
    Engine eng;
    audio::AudioSystem::setSilentBackendMaker(nullptr);
    auto& sys = audio::AudioSystem::install(eng, true);
    audio::AudioSystem::setSilentBackendMaker(
        [] { return std::make_unique<testing_support::RecordingBackend>(); });
    ASSERT_NE(sys.silentBackend(), nullptr);
    EXPECT_EQ(testing_support::recorded(sys), nullptr) << "the game's own silent backend";
    auto* src = eng.createObject("fx")->addComponent<AudioSource>();
    ClipRef beep;
    beep.path = "beep"; // half a second long
    for (int i = 0; i < 5000; ++i) {
        src->playOneShot(beep);
        if (i % 50 == 0) eng.runFrame(1.0f / 60);
    }
    EXPECT_GT(sys.voiceCount(), 0u);
    eng.runFrames(60, 1.0f / 60);
    EXPECT_EQ(sys.silentBackend()->voiceCount(), 0u);
    EXPECT_EQ(sys.voiceCount(), 0u);
}
