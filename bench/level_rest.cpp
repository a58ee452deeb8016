// level_rest: a level's whole headless frame once everything has come to rest (the frame a
// player looks at before choosing a disaster), against bare Box2D stepping a copy of the same
// bodies, also at rest, as often. What the engine adds on a quiet frame is the game's own
// per-frame work: animators, the physics bridge, frame hooks, contact dispatch.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BareWorld.h"
#include "bench/HeadlessScene.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace {

// Four levels of different make-up, from the first half of the first chapter.
constexpr int kLevels[] = {3, 4, 9, 13};
constexpr int kSettleFrames = 400; // long enough for every body to fall asleep
constexpr float kFrame = 0.02f;    // one physics step a frame, as the baseline steps

struct Level {
    engine::Engine eng;
    explicit Level(int n) {
        bench::installHeadless(eng);
        bench::loadOrExit("level_rest", n);
        eng.runFrames(kSettleFrames, kFrame);
    }
    int awake() {
        int n = 0;
        for (auto* rb : eng.findObjectsOfType<engine::Rigidbody2D>())
            n += rb->isAwake();
        return n;
    }
};

void engineLevel(benchmark::State& state, int n) {
    Level level(n);
    for (auto _ : state)
        level.eng.runFrame(kFrame);
    state.counters["awake"] = level.awake();
    state.SetLabel("engine frames at rest");
}

void bareLevel(benchmark::State& state, int n) {
    Level level(n);
    b2World& source = engine::Physics2D::of(level.eng).impl().world;
    b2World world(source.GetGravity());
    std::vector<b2Body*> dynamic;
    bench::copyWorld(source, world, dynamic);
    // The copy starts awake; let it fall asleep as the engine's did before measuring.
    for (int i = 0; i < kSettleFrames; ++i)
        world.Step(kFrame, 8, 3);
    for (auto _ : state)
        world.Step(kFrame, 8, 3);
    int awake = 0;
    for (b2Body* b : dynamic)
        awake += b->IsAwake();
    state.counters["awake"] = awake;
    state.SetLabel("bare Box2D steps at rest");
}

} // namespace

// One comparison a level: level_rest_N/engine against level_rest_N/baseline.
int main(int argc, char** argv) {
    for (int n : kLevels) {
        const std::string name = "level_rest_" + std::to_string(n);
        benchmark::RegisterBenchmark((name + "/engine").c_str(), engineLevel, n)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/baseline").c_str(), bareLevel, n)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
