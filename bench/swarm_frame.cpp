// swarm_frame: a frame of the first swarm level with 100 more bodies on it and a swarm of 30
// bees (the level's own hive and two more) flying at its egg, drawn offscreen, against the
// same world copied into bare Box2D once the bees are at the egg and stepped as often, its bees
// pushed at the egg and rebounding from what they touch by the bees' own rule. The difference
// is what the engine and the game add to Box2D's work. The egg is kept alive and the icon's
// countdown held so the swarm never ends while it is measured.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "bench/BareWorld.h"
#include "bench/HeadlessScene.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/PhysicsImpl.h"
#include "engine/render/Camera.h"
#include "game/disasters/ClassBee.h"
#include "game/disasters/ClassIconBeeDisaster.h"
#include "game/disasters/ClassUley.h"
#include "game/eggs/Egg.h"

namespace {

// The first swarm level of the earlier level set: one egg on a bench between two stones, one bee
// icon (tests/fixtures/levels), played at its old number.
constexpr int kLevel = 13;
constexpr const char* kMap = "SwarmBench";
constexpr int kExtraBodies = 100;
constexpr int kExtraHives = 2; // ten bees each, with the level's own: thirty
constexpr int kSettleFrames = 120;
constexpr float kFrame = 1.0f / 60;
constexpr int kFlyInFrames = 90; // the bees reach the egg before anything is measured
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
        bench::loadFixtureOrExit("swarm_frame", kLevel, kMap);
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
            std::fprintf(stderr, "swarm_frame: %s has no living egg or bee icon\n", kMap);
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
    for (int i = 0; i < kFlyInFrames; ++i) {
        s.holdSwarm();
        s.eng.runFrame(kFrame);
    }
    const uint64_t syncs = engine::Physics2D::of(s.eng).transformSyncCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        s.holdSwarm();
        s.eng.runFrame(kFrame);
        ++frames;
    }
    state.counters["syncs"] =
        static_cast<double>(engine::Physics2D::of(s.eng).transformSyncCount() - syncs) /
        static_cast<double>(std::max<uint64_t>(frames, 1));
    state.counters["contacts"] = engine::Physics2D::of(s.eng).impl().world.GetContactCount();
    state.counters["bees"] = static_cast<double>(s.eng.findObjectsOfType<ClassBee>().size());
    state.counters["atEgg"] = static_cast<double>(s.beesAtEgg());
    state.counters["eggAlive"] = s.eggAlive();
    int awake = 0;
    for (b2Body* b = engine::Physics2D::of(s.eng).impl().world.GetBodyList(); b; b = b->GetNext())
        awake += b->GetType() == b2_dynamicBody && b->IsAwake();
    state.counters["awake"] = awake;
    state.SetLabel("frames with the swarm");
}
BENCHMARK(swarm)->Name("swarm_frame/swarm")->Unit(benchmark::kMicrosecond);

// One bee of the bare copy: its body and the numbers of its flying and rebound rule.
struct BareBee {
    b2Body* body = nullptr;
    float angry = 0, otskok = 0, force = 0;
    int pause = 0;
};

b2Body* copyOf(engine::detail::PhysicsImpl& im, engine::GameObject* obj,
               const std::vector<std::pair<b2Body*, b2Body*>>& map) {
    for (auto& l : im.links)
        if (l->obj == obj)
            for (auto& [from, to] : map)
                if (from == l->body) return to;
    return nullptr;
}

void bareSwarm(benchmark::State& state) {
    SwarmLevel s;
    s.startSwarm();
    for (int i = 0; i < kFlyInFrames; ++i) {
        s.holdSwarm();
        s.eng.runFrame(kFrame);
    }
    auto& physics = engine::Physics2D::of(s.eng);
    auto& im = physics.impl();
    b2World world(im.world.GetGravity());
    std::vector<b2Body*> dynamic;
    std::vector<std::pair<b2Body*, b2Body*>> map;
    bench::copyWorld(im.world, world, dynamic, map);
    b2Body* egg = copyOf(im, s.egg->gameObject(), map);
    std::vector<BareBee> bees;
    for (ClassBee* b : s.eng.findObjectsOfType<ClassBee>())
        if (b->isStartFly && b->curAim.get() == s.egg->gameObject())
            if (b2Body* body = copyOf(im, b->gameObject(), map))
                bees.push_back({body, b->angry, b->otskok, b->k_Forse, b->pauseContrImp});
    if (!egg || bees.empty()) {
        state.SkipWithError("no egg or no flying bee in the copy");
        return;
    }
    const float step = s.eng.time().fixedDeltaTime;
    float due = 0;
    for (auto _ : state) {
        for (due += kFrame; due >= step; due -= step) {
            const b2Vec2 aim = egg->GetPosition();
            for (BareBee& bee : bees) {
                // The flying push, as the bee's fixed update gives it.
                ++bee.pause;
                const b2Vec2 d = aim - bee.body->GetPosition();
                const float len = d.Length();
                if (len <= 0) continue;
                const float m = bee.body->GetMass();
                const float imp =
                    std::clamp(len * bee.angry * m, ClassBee::kImpMin, ClassBee::kImpMax) *
                    bee.force;
                bee.body->ApplyLinearImpulseToCenter((imp / len) * d, true);
            }
            world.Step(step, physics.velocityIterations, physics.positionIterations);
            // The rebound from the first point of whatever a bee touches, at most every few
            // steps, as its contact handlers give it.
            for (BareBee& bee : bees) {
                if (bee.pause <= ClassBee::kReboundPause) continue;
                for (b2ContactEdge* ce = bee.body->GetContactList(); ce; ce = ce->next) {
                    if (!ce->contact->IsTouching() || ce->contact->GetManifold()->pointCount == 0)
                        continue;
                    b2WorldManifold wm;
                    ce->contact->GetWorldManifold(&wm);
                    b2Vec2 d = wm.points[0] - bee.body->GetPosition();
                    const float len = d.Length();
                    if (len <= 0) break;
                    d *= 1 / len;
                    bee.pause = 0;
                    const float k =
                        -bee.otskok * bee.body->GetMass() * bee.angry * ClassBee::kReboundScale;
                    bee.body->ApplyLinearImpulseToCenter(k * d, true);
                    break;
                }
            }
        }
    }
    int awake = 0;
    for (b2Body* b : dynamic)
        awake += b->IsAwake();
    state.counters["bees"] = static_cast<double>(bees.size());
    state.counters["awake"] = awake;
    state.counters["contacts"] = world.GetContactCount();
    state.SetLabel("bare Box2D swarm");
}
BENCHMARK(bareSwarm)->Name("swarm_frame/baseline")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
