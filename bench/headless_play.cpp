// headless_play: a whole level played as the solver plays it (level 3, one meteor on the plank
// beside the glass under the egg, to the level's win), drawn offscreen every frame, against the
// same play without drawing (the baseline: how the solver plays). `x_real_time` is the
// simulated seconds played per second of wall time.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "tools/solve/Play.h"

namespace {

constexpr int kLevel = 3;
constexpr float kAimX = -2.0f; // the plank beside the glass

// The game prints each level's end; the plays' lines are kept out of the benchmark's table.
struct QuietStdout {
    int saved = -1;
    QuietStdout() {
        std::fflush(stdout);
        saved = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            close(null);
        }
    }
    ~QuietStdout() {
        std::fflush(stdout);
        if (saved >= 0) {
            dup2(saved, 1);
            close(saved);
        }
    }
};

void playLevel(benchmark::State& state, bool draw) {
    spdlog::set_level(spdlog::level::err); // content without its sound files warns
    solve::PlaySetup setup;
    setup.level = kLevel;
    setup.draw = draw;
    double simulated = 0;
    QuietStdout quiet;
    for (auto _ : state) {
        solve::PlayResult r = solve::play(setup, {{"FIRE", 0, kAimX}});
        if (!r.won.value_or(false)) {
            state.SkipWithError("the level was not won");
            break;
        }
        simulated += static_cast<double>(r.frames) / 60.0;
    }
    state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.SetLabel(draw ? "drawn every frame" : "played without drawing");
}

void withoutDrawing(benchmark::State& state) {
    playLevel(state, false);
}
void withDrawing(benchmark::State& state) {
    playLevel(state, true);
}

// The ratio `make bench` prints is the wall time of a drawn play over an undrawn one: how many
// times faster than the game with drawing the solver plays.
BENCHMARK(withDrawing)->Name("headless_play/drawn")->Unit(benchmark::kMillisecond);
BENCHMARK(withoutDrawing)->Name("headless_play/baseline")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
