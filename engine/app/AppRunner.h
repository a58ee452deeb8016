#pragma once
// Runs the game: sets up drawing, input and sound on an engine, then drives its loop in a
// window at the display's rate (vsync) or headless with a fixed frame time.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Engine;

struct AppOptions {
    bool headless = false;
    int64_t frames = -1; // < 0: until quit (headless: 1, or the replay's length)
    std::string screenshot;
    std::string record;
    std::string replay;
    std::string lang;
    bool fullscreen = false;
    uint64_t seed = 1;
    int width = 1280;
    int height = 720;
    float frameTime = 1.0f / 60.0f; // headless
    std::string title = "Tumbledown";
};

class AppRunner {
public:
    explicit AppRunner(AppOptions options) : opt_(std::move(options)) {}
    // Builds the modules, calls `setup` to make the first scene, runs; returns the exit code
    // (0 done, 1 an error, 2 no display for a window).
    int run(Engine& engine, const std::function<bool(Engine&)>& setup);

private:
    AppOptions opt_;
};

} // namespace engine
