#pragma once
// A scene from content/ loaded as `tumbledown --headless` runs it: in-memory saved data, a
// 1280x720 offscreen renderer, scripted input, silent audio. A scene that does not load ends
// the benchmark program with a line naming it.
//   auto& input = bench::installHeadless(eng);
//   bench::loadOrExit("swarm_frame", 13);
#include <cstdio>
#include <cstdlib>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/audio/Audio.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/store/Prefs.h"

namespace bench {

constexpr int kScreenW = 1280, kScreenH = 720;

inline engine::ScriptedInput& installHeadless(engine::Engine& eng) {
    spdlog::set_level(spdlog::level::err); // content without its sound files warns
    engine::Prefs::install(eng, engine::Prefs::openInMemory());
    engine::Screen::setSize(kScreenW, kScreenH);
    engine::Renderer::installOffscreen(eng, kScreenW, kScreenH, false);
    auto& input = engine::ScriptedInput::install(eng);
    engine::audio::AudioSystem::install(eng, true);
    return input;
}

inline void loadOrExit(const char* program, int level) {
    if (engine::scenes().loadSceneNow(level)) return;
    std::fprintf(stderr, "%s: level %d did not load\n", program, level);
    std::exit(1);
}

// A map of tests/fixtures/levels (a layout the levels no longer hold) played as level `level`.
inline void loadFixtureOrExit(const char* program, int level, const std::string& map) {
    const std::string file =
        std::string(TD_SOURCE_DIR) + "/tests/fixtures/levels/scenes/" + map + ".tmj";
    engine::scenes().setMapFile(level, map, file);
    if (engine::scenes().loadSceneNow(level)) return;
    std::fprintf(stderr, "%s: %s did not load\n", program, file.c_str());
    std::exit(1);
}

inline void loadOrExit(const char* program, const std::string& scene) {
    if (engine::scenes().loadSceneNow(scene)) return;
    std::fprintf(stderr, "%s: scene \"%s\" did not load\n", program, scene.c_str());
    std::exit(1);
}

} // namespace bench
