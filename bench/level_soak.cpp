// level_soak: level 1 loaded and played for a moment thousands of times in one process, as a
// long session of restarts does, with silent sound (a windowed game on a machine without an
// audio device plays through the same backend). Counters: the resident memory after a warm-up
// and at the end, and the growth per play, which stays near 0. The baseline runs the same
// frames in the level without loading it again, so the ratio is the cost of a restart.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/HeadlessScene.h"
#include "game/core/NotificationCenter.h"

namespace {

constexpr int kLevel = 1;
constexpr int kFramesPerPlay = 30;
constexpr int kWarmUp = 300;
constexpr int kPlays = 3000; // TD_SOAK_PLAYS sets another count for a longer soak by hand

int plays() {
    const char* n = std::getenv("TD_SOAK_PLAYS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : kPlays;
}
constexpr float kFrame = 1.0f / 60;

// The process's resident set in KiB (Linux).
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void play(engine::Engine& eng) {
    // As every change of scene in the game does (AutoFade): the bus starts empty.
    NotificationCenter::getI().clearCallbacks();
    bench::loadOrExit("level_soak", kLevel);
    eng.runFrames(kFramesPerPlay, kFrame);
}

void restarts(benchmark::State& state) {
    engine::Engine eng;
    bench::installHeadless(eng);
    for (int i = 0; i < kWarmUp; ++i)
        play(eng);
    const long start = residentKiB();
    for (auto _ : state)
        play(eng);
    const long end = residentKiB();
    state.counters["rss_start_kib"] = static_cast<double>(start);
    state.counters["rss_end_kib"] = static_cast<double>(end);
    state.counters["growth_bytes_per_play"] =
        static_cast<double>(end - start) * 1024.0 / static_cast<double>(state.iterations());
    state.SetLabel("level 1 loaded and played 30 frames");
}
BENCHMARK(restarts)->Name("level_soak/restart")->Iterations(plays())->Unit(benchmark::kMillisecond);

void sameLevel(benchmark::State& state) {
    engine::Engine eng;
    bench::installHeadless(eng);
    play(eng);
    for (auto _ : state)
        eng.runFrames(kFramesPerPlay, kFrame);
    state.SetLabel("30 frames of level 1 without loading it");
}
BENCHMARK(sameLevel)
    ->Name("level_soak/baseline")
    ->Iterations(plays())
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
