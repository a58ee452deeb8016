// swarm_frame: a frame of the first swarm level with 100 more bodies on it and a swarm of 30
// bees (the level's own hive and two more) flying at its egg, drawn offscreen, against a frame
// of the same level with the same bodies at rest. The egg is kept alive and the icon's
// countdown held so the swarm never ends while it is measured.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <benchmark/benchmark.h>

#include "bench/HeadlessScene.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/disasters/ClassBee.h"
#include "game/disasters/ClassIconBeeDisaster.h"
#include "game/disasters/ClassUley.h"
#include "game/eggs/Egg.h"

namespace {

constexpr int kLevel = 13; // one egg on a bench between two stones, one bee icon
constexpr int kExtraBodies = 100;
constexpr int kExtraHives = 2; // ten bees each, with the level's own: thirty
constexpr int kSettleFrames = 120;
constexpr float kFrame = 1.0f / 60;
// The extra stones: small boxes stacked in columns on the ground, clear of the bench and the
// level's own stones.
constexpr float kStoneScale = 0.4f, kColumnStep = 0.45f, kLayerStep = 0.41f;
constexpr float kGroundTop = -2.49f, kLeftEdge = -6.8f, kRightEdge = 6.8f;
constexpr float kClear[][2] = {{-1.7f, 1.7f}, {-5.0f, -3.4f}, {3.2f, 4.8f}};

bool clearOfLevel(float x) {
    for (const auto& c : kClear)
        if (x > c[0] && x < c[1]) return false;
    return true;
}

struct SwarmLevel {
    engine::Engine eng;
    engine::ScriptedInput* input = nullptr;
    engine::Ref<Egg> egg;
    engine::Ref<ClassIconBeeDisaster> icon;

    SwarmLevel() {
        input = &bench::installHeadless(eng);
        bench::loadOrExit("swarm_frame", kLevel);
        eng.runFrames(2, kFrame);
        int made = 0;
        for (int layer = 0; made < kExtraBodies && layer < 20; ++layer)
            for (float x = kLeftEdge; made < kExtraBodies && x <= kRightEdge; x += kColumnStep) {
                if (!clearOfLevel(x)) continue;
                const float y = kGroundTop + kStoneScale / 2 + layer * kLayerStep;
                engine::instantiate("objects/stone", {x, y, 0})
                    ->setLocalScale({kStoneScale, kStoneScale, 1});
                ++made;
            }
        eng.runFrames(kSettleFrames, kFrame);
        for (Egg* e : Egg::ArrEggsObjClass)
            if (!e->isDied) egg = e;
        icon = eng.findObjectOfType<ClassIconBeeDisaster>();
        if (!egg || !icon) {
            std::fprintf(stderr, "swarm_frame: level %d has no living egg or bee icon\n", kLevel);
            std::exit(1);
        }
    }
    engine::Vec2 screenOf(engine::Vec3 w) const {
        const engine::Vec3 p = engine::Camera::main()->worldToScreenPoint(w);
        return {p.x, p.y};
    }
    void tap(engine::Vec3 w) {
        const uint64_t f = eng.time().frameCount;
        input->press(f + 1, screenOf(w)).release(f + 3, screenOf(w));
        eng.runFrames(12, kFrame);
    }
    // The player's swarm at the egg, and two more hives sent at it.
    void startSwarm() {
        tap(icon->gameObject()->position());
        tap(egg->gameObject()->position());
        for (int h = 0; h < kExtraHives; ++h)
            engine::instantiate("world/uley", {-2.0f + 4.0f * h, 3.5f, 0});
        eng.runFrames(30, kFrame);
        // The extra hives send their bees as the icon sends its own: flying, with their drag.
        for (ClassUley* u : eng.findObjectsOfType<ClassUley>())
            u->startBeesFlyToAim(egg->gameObject());
    }
    // The egg takes no stings and no damage (thirty bees push it about the bench and into
    // the stones) and the countdown stands, so the swarm goes on.
    void holdSwarm() {
        if (egg) {
            egg->currentCountBeeTouch = 0;
            egg->impactToDestroy = 0; // no damage at all
            egg->impactToCrack = std::numeric_limits<float>::max();
        }
        if (icon) icon->timeWork = icon->startTimer;
    }
    bool eggAlive() const { return egg && !egg->isDied; }
    // Bees still flying at the egg: all thirty, or the swarm thinned while it was measured.
    int beesAtEgg() const {
        if (!egg) return 0;
        int n = 0;
        for (ClassBee* b : eng.findObjectsOfType<ClassBee>())
            if (b->isStartFly && !b->isDrowned() && b->curAim.get() == egg->gameObject()) ++n;
        return n;
    }
};

void swarm(benchmark::State& state) {
    SwarmLevel s;
    s.startSwarm();
    for (auto _ : state) {
        s.holdSwarm();
        s.eng.runFrame(kFrame);
    }
    state.counters["bees"] = static_cast<double>(s.eng.findObjectsOfType<ClassBee>().size());
    state.counters["atEgg"] = static_cast<double>(s.beesAtEgg());
    state.counters["eggAlive"] = s.eggAlive();
    state.SetLabel("frames with the swarm");
}
BENCHMARK(swarm)->Name("swarm_frame/swarm")->Unit(benchmark::kMicrosecond);

void rest(benchmark::State& state) {
    SwarmLevel s;
    for (auto _ : state)
        s.eng.runFrame(kFrame);
    state.counters["eggAlive"] = s.eggAlive();
    state.SetLabel("frames at rest");
}
BENCHMARK(rest)->Name("swarm_frame/baseline")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
