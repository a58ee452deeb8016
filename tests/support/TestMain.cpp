// Test entry point: quiet logs unless TD_TEST_LOG is set; silent audio that records.
#include <cstdlib>

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "support/RecordingBackend.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // CTest's ENVIRONMENT only carries the first entry through test discovery; set the rest
    // here (what is already set wins).
    setenv("TD_CONTENT_DIR", TD_SOURCE_DIR "/content", 0);
    setenv("TD_FIXTURES_DIR", TD_SOURCE_DIR "/tests/fixtures", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Sprites rasterised by tests are cached in the build folder, never in the user's own.
    setenv("XDG_CACHE_HOME", TD_TEST_CACHE, 0);
    // The game's silent audio keeps nothing; the tests' records what it played.
    engine::audio::AudioSystem::setSilentBackendMaker(
        [] { return std::make_unique<testing_support::RecordingBackend>(); });
    if (!std::getenv("TD_TEST_LOG")) spdlog::set_level(spdlog::level::err);
    return RUN_ALL_TESTS();
}
