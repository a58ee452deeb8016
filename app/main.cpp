// tumbledown: command line, window, the loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <CLI/CLI.hpp>
#include <SDL.h>

#include "engine/content/ContentCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
    uint64_t seed = 1;
    std::string dataDir;
};

bool displayAvailable() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"tumbledown: a physics puzzle of disasters and evil eggs"};
    Options opt;
    app.set_version_flag("--version", std::string("tumbledown ") + TD_VERSION);
    app.add_flag("--headless", opt.headless, "Run without a window (fixed frame time)");
    app.add_option("--frames", opt.frames, "Stop after N frames");
    app.add_option("--seed", opt.seed, "Seed of the random source");
    app.add_option("--data-dir", opt.dataDir, "Folder of the saved data");
    std::string checkFile;
    auto* check = app.add_option("--check-content", checkFile,
                                 "Check every template and scene (or only FILE) and exit")
                      ->expected(0, 1);
    CLI11_PARSE(app, argc, argv);
    if (check->count() > 0) return engine::runContentCheck("", checkFile);

    if (!opt.headless && !displayAvailable()) {
        std::fprintf(stderr,
                     "tumbledown needs a display to open its window; none was found.\n"
                     "Run with --headless (and --frames N) to play without one.\n");
        return 2;
    }

    engine::Engine eng;
    eng.random().seed(opt.seed);
    engine::Prefs::install(eng, engine::Prefs::open(engine::resolveDataDir(opt.dataDir)));
    if (opt.headless) {
        eng.runFrames(opt.frames < 0 ? 1 : opt.frames);
        return 0;
    }
    // The window arrives with the presentation layer; until then run the loop on real time.
    uint64_t last = SDL_GetPerformanceCounter();
    for (int i = 0; opt.frames < 0 || i < opt.frames; ++i) {
        uint64_t now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        eng.runFrame(dt);
        if (eng.quitRequested()) break;
        SDL_Delay(16);
    }
    return 0;
}
