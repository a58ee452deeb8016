// level_headless: a level from content/ played headless, one physics step a frame, with every
// body kept awake (the busiest a level gets between disasters), against the same bodies copied
// into a bare Box2D world and stepped as often. The engine's frame is everything a headless
// run does: input, fixed updates, the step and its contact dispatch to the game's components,
// updates, tweens, drawing skipped as in --headless.
#include <box2d/box2d.h>

#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BareWorld.h"
#include "bench/HeadlessScene.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace {

constexpr int kLevel = 5;          // a full one: ten stones, four planks, two eggs
constexpr int kSettleFrames = 100; // the level starts, its bodies land
constexpr float kFrame = 0.02f;    // one physics step a frame

// The level as `tumbledown --headless --level N` runs it.
struct Level {
    engine::Engine eng;
    std::vector<engine::Ref<engine::Rigidbody2D>> bodies;

    Level() {
        bench::installHeadless(eng);
        bench::loadOrExit("level_headless", kLevel);
        eng.runFrames(kSettleFrames, kFrame);
        for (auto* rb : eng.findObjectsOfType<engine::Rigidbody2D>())
            bodies.emplace_back(rb);
    }
    void wakeAll() {
        for (auto& rb : bodies)
            if (rb) rb->wakeUp();
    }
};

void engineLevel(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        level.wakeAll();
        level.eng.runFrame(kFrame);
    }
    int awake = 0;
    for (auto& rb : level.bodies)
        awake += rb && rb->isAwake();
    state.counters["awake"] = awake;
    state.SetLabel("engine frames");
}
BENCHMARK(engineLevel)->Name("level_headless/engine")->Unit(benchmark::kMicrosecond);

// ---- the same bodies in bare Box2D ----

void bareLevel(benchmark::State& state) {
    Level level; // only to read its bodies as they stand after the settle
    b2World& source = engine::Physics2D::of(level.eng).impl().world;
    b2World world(source.GetGravity());
    std::vector<b2Body*> dynamic;
    bench::copyWorld(source, world, dynamic);
    for (auto _ : state) {
        for (b2Body* b : dynamic)
            b->SetAwake(true);
        world.Step(kFrame, 8, 3);
    }
    int awake = 0;
    for (b2Body* b : dynamic)
        awake += b->IsAwake();
    state.counters["awake"] = awake;
    state.SetLabel("bare Box2D steps");
}
BENCHMARK(bareLevel)->Name("level_headless/baseline")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
