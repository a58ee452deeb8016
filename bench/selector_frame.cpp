// selector_frame: a frame of the second selector page (115 icons, the list gliding so icons
// cross the screen's edge and are switched on and off), drawn offscreen, against a frame of
// level 3 drawn the same way. The selector must cost no more than a level.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/HeadlessScene.h"
#include "engine/core/GameObject.h"
#include "game/progress/ClassSelectorScroll.h"

namespace {

constexpr int kLevel = 3;
constexpr int kSettleFrames = 60;
constexpr float kFrame = 1.0f / 60;
constexpr float kGlide = 0.4f; // world units a frame

struct Scene {
    engine::Engine eng;
    // A scene name, or empty for level kLevel.
    explicit Scene(const std::string& name) {
        bench::installHeadless(eng);
        if (name.empty())
            bench::loadOrExit("selector_frame", kLevel);
        else
            bench::loadOrExit("selector_frame", name);
        eng.runFrames(kSettleFrames, kFrame);
    }
};

void selector(benchmark::State& state) {
    Scene s("Selector_2");
    auto* list = ClassSelectorScroll::SelectorScroll.get();
    if (!list) {
        std::fprintf(stderr, "selector_frame: Selector_2 has no list\n");
        std::exit(1);
    }
    engine::GameObject* o = list->gameObject();
    float dir = -1;
    for (auto _ : state) {
        // The list travels from end to end, as a player's flicks move it.
        float y = o->position().y + dir * kGlide;
        if (y <= list->maxY || y >= 0) dir = -dir;
        o->setPosition({0, std::clamp(y, list->maxY, 0.0f), o->position().z});
        s.eng.runFrame(kFrame);
    }
    state.SetLabel("Selector_2 frames");
}
BENCHMARK(selector)->Name("selector_frame/selector")->Unit(benchmark::kMicrosecond);

void level(benchmark::State& state) {
    Scene s("");
    for (auto _ : state)
        s.eng.runFrame(kFrame);
    state.SetLabel("level 3 frames");
}
BENCHMARK(level)->Name("selector_frame/baseline")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
