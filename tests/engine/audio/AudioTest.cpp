#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "support/Presentation.h"

using namespace engine;

namespace {

TEST(Audio, SilentBackendRecordsPlaysWithGroupAndVolume) {
    testing_support::useFixtureContent();
    Engine eng;
    auto& sys = audio::AudioSystem::install(eng); // SDL_AUDIODRIVER=dummy: silent
    auto* silent = sys.silentBackend();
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
    EXPECT_FLOAT_EQ(sys.silentBackend()->log.back().gain, 0.5f); // music group
}

} // namespace
