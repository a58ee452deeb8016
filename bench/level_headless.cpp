// level_headless: a level from content/ played headless, one physics step a frame, with every
// body kept awake (the busiest a level gets between disasters), against the same bodies copied
// into a bare Box2D world and stepped as often. The engine's frame is everything a headless
// run does: input, fixed updates, the step and its contact dispatch to the game's components,
// updates, tweens, drawing skipped as in --headless.
#include <box2d/box2d.h>

#include <vector>

#include <benchmark/benchmark.h>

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

b2Shape* copyShape(const b2Shape* s, b2PolygonShape& poly, b2CircleShape& circle, b2EdgeShape& edge,
                   b2ChainShape& chain) {
    switch (s->GetType()) {
    case b2Shape::e_polygon:
        return &(poly = *static_cast<const b2PolygonShape*>(s));
    case b2Shape::e_circle:
        return &(circle = *static_cast<const b2CircleShape*>(s));
    case b2Shape::e_edge:
        return &(edge = *static_cast<const b2EdgeShape*>(s));
    default: {
        auto* c = static_cast<const b2ChainShape*>(s);
        chain.Clear();
        chain.CreateChain(c->m_vertices, c->m_count, c->m_prevVertex, c->m_nextVertex);
        return &chain;
    }
    }
}

// Every body, fixture, mass and joint of `from` as Box2D would hold them made by hand.
void copyWorld(b2World& from, b2World& to, std::vector<b2Body*>& dynamic) {
    std::vector<std::pair<b2Body*, b2Body*>> map;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef bd;
        bd.type = b->GetType();
        bd.position = b->GetPosition();
        bd.angle = b->GetAngle();
        bd.linearVelocity = b->GetLinearVelocity();
        bd.angularVelocity = b->GetAngularVelocity();
        bd.linearDamping = b->GetLinearDamping();
        bd.angularDamping = b->GetAngularDamping();
        bd.gravityScale = b->GetGravityScale();
        bd.fixedRotation = b->IsFixedRotation();
        bd.bullet = b->IsBullet();
        b2Body* copy = to.CreateBody(&bd);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2PolygonShape poly;
            b2CircleShape circle;
            b2EdgeShape edge;
            b2ChainShape chain;
            b2FixtureDef fd;
            fd.shape = copyShape(f->GetShape(), poly, circle, edge, chain);
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        b2MassData md;
        b->GetMassData(&md);
        if (bd.type == b2_dynamicBody) copy->SetMassData(&md);
        if (bd.type == b2_dynamicBody) dynamic.push_back(copy);
        map.emplace_back(b, copy);
    }
    auto mapped = [&](b2Body* b) {
        for (auto& [a, c] : map)
            if (a == b) return c;
        return static_cast<b2Body*>(nullptr);
    };
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
        b2Body* a = mapped(j->GetBodyA());
        b2Body* b = mapped(j->GetBodyB());
        if (j->GetType() == e_revoluteJoint) {
            b2RevoluteJointDef jd;
            jd.Initialize(a, b, j->GetAnchorA());
            jd.collideConnected = j->GetCollideConnected();
            to.CreateJoint(&jd);
        } else if (j->GetType() == e_weldJoint) {
            b2WeldJointDef jd;
            jd.Initialize(a, b, j->GetAnchorA());
            jd.collideConnected = j->GetCollideConnected();
            to.CreateJoint(&jd);
        }
    }
}

void bareLevel(benchmark::State& state) {
    Level level; // only to read its bodies as they stand after the settle
    b2World& source = engine::Physics2D::of(level.eng).impl().world;
    b2World world(source.GetGravity());
    std::vector<b2Body*> dynamic;
    copyWorld(source, world, dynamic);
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
