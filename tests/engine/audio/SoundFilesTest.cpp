// Every file of content/sounds as the game will hear it: found by the engine's clip lookup,
// decoded by SDL_mixer exactly as the mixer backend loads it, then measured.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"

using namespace engine;

namespace {

std::string contentDir() {
    const char* d = std::getenv("TD_CONTENT_DIR");
    return d ? d : TD_SOURCE_DIR "/content";
}

struct Measure {
    double rms = 0;  // of the whole clip, full scale 1
    double peak = 0; // largest sample
    double head = 0; // largest sample of the first millisecond
    double tail = 0; // largest sample of the last millisecond
    double seconds = 0;
};

// The chunk is what the backend plays: 44.1 kHz, signed 16 bits, two channels.
Measure measure(const Mix_Chunk& c) {
    const auto* s = reinterpret_cast<const Sint16*>(c.abuf);
    const size_t n = c.alen / sizeof(Sint16);
    const size_t edge = 22 * 2; // 22 frames of two channels
    Measure m;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        double v = std::abs(s[i]) / 32768.0;
        sum += v * v;
        m.peak = std::max(m.peak, v);
        if (i < edge) m.head = std::max(m.head, v);
        if (i + edge >= n) m.tail = std::max(m.tail, v);
    }
    m.rms = n ? std::sqrt(sum / static_cast<double>(n)) : 0;
    m.seconds = static_cast<double>(n) / 2 / 44100;
    return m;
}

class SoundFiles : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::instance().setRoot(contentDir());
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError(); // dummy driver
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        Mix_Init(MIX_INIT_OGG);
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Resources::instance().resetRoot();
    }
};

TEST_F(SoundFiles, EveryListedSoundDecodesIsAudibleDoesNotClipAndLoopsJoinAtZero) {
    std::ifstream in(contentDir() + "/sounds/sounds.json");
    ASSERT_TRUE(in) << "no sounds/sounds.json under " << contentDir();
    std::stringstream ss;
    ss << in.rdbuf();
    const auto list = nlohmann::json::parse(ss.str())["sounds"];
    ASSERT_GT(list.size(), 50u);

    for (const auto& entry : list) {
        const std::string name = entry["name"];
        const bool loop = entry["loop"];
        SCOPED_TRACE(name);
        auto clip = AudioClip::load(name);
        ASSERT_NE(clip, nullptr);
        Mix_Chunk* chunk = Mix_LoadWAV(clip->file().c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const Measure m = measure(*chunk);
        Mix_FreeChunk(chunk);

        EXPECT_GT(m.seconds, 0.01);
        EXPECT_GT(m.rms, 0.005) << "silent: RMS " << 20 * std::log10(m.rms + 1e-12) << " dBFS";
        // Effects are rendered to peak at -1 dBFS: a decoded sample at full scale has clipped.
        EXPECT_LT(m.peak, 0.985) << "clips: peak " << m.peak;
        if (loop) {
            // A loop must meet itself at silence, or its every turn clicks.
            EXPECT_LT(m.head, 0.02) << "loop does not start at zero";
            EXPECT_LT(m.tail, 0.02) << "loop does not end at zero";
            EXPECT_GT(m.seconds, 1.5) << "a loop this short repeats audibly";
        }
    }
}

} // namespace
