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
    double rms = 0;                  // of the whole clip, full scale 1
    double peak = 0;                 // largest sample
    double headRms = 0, tailRms = 0; // of the first and the last 0.3 s
    double seam = 0;    // largest step of a channel from the last frame round to the first
    double maxStep = 0; // largest step between neighbouring frames inside the clip
    double seconds = 0;
};

// The chunk is what the backend plays: 44.1 kHz, signed 16 bits, two channels.
Measure measure(const Mix_Chunk& c) {
    const auto* s = reinterpret_cast<const Sint16*>(c.abuf);
    const size_t n = c.alen / sizeof(Sint16);
    const size_t edge = static_cast<size_t>(0.3 * 44100) * 2;
    auto at = [&](size_t i) { return s[i] / 32768.0; };
    Measure m;
    double sum = 0, head = 0, tail = 0;
    for (size_t i = 0; i < n; ++i) {
        const double v = at(i);
        sum += v * v;
        m.peak = std::max(m.peak, std::abs(v));
        if (i < edge) head += v * v;
        if (i + edge >= n) tail += v * v;
        if (i >= 2) m.maxStep = std::max(m.maxStep, std::abs(v - at(i - 2)));
    }
    if (n >= 4)
        for (size_t ch = 0; ch < 2; ++ch)
            m.seam = std::max(m.seam, std::abs(at(ch) - at(n - 2 + ch)));
    const double e = static_cast<double>(std::min(edge, n));
    m.rms = n ? std::sqrt(sum / static_cast<double>(n)) : 0;
    m.headRms = n ? std::sqrt(head / e) : 0;
    m.tailRms = n ? std::sqrt(tail / e) : 0;
    m.seconds = static_cast<double>(n) / 2 / 44100;
    return m;
}

double db(double v) {
    return 20 * std::log10(v + 1e-12);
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

TEST_F(SoundFiles, EveryListedSoundDecodesIsAudibleDoesNotClipAndLoopsRunOnAcrossTheirSeam) {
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
        // Sounds are rendered to peak under -1 dBFS: a decoded sample at full scale has clipped.
        EXPECT_LT(m.peak, 0.985) << "clips: peak " << m.peak;
        if (loop) {
            // A loop runs on from its end into its start: no step there bigger than any inside
            // (a click at every turn), and no fade or gap either side of it (a dip).
            EXPECT_LE(m.seam, m.maxStep + 1e-4) << "the loop jumps at its seam";
            EXPECT_GT(db(m.headRms), db(m.rms) - 10) << "the loop fades in or starts quiet";
            EXPECT_GT(db(m.tailRms), db(m.rms) - 10) << "the loop fades out or ends quiet";
            EXPECT_GT(m.seconds, 1.5) << "a loop this short repeats audibly";
        }
    }
}

} // namespace
