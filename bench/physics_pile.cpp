// physics_pile: 500 boxes and circles dropped into a container for 600 physics steps, through
// the engine (objects, components, contact callbacks, transform sync) against the same bodies
// built directly in Box2D and stepped as often.
#include <box2d/box2d.h>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr int kBodies = 500;
constexpr int kSteps = 600;
constexpr int kColumns = 20;
// Written by the collision callbacks and read once at the end, so their work has a visible result.
long gContacts = 0;

struct Spot {
    float x, y;
    bool circle;
};
Spot spot(int i) {
    // Pieces stand 0.5 apart and are 0.4 wide. Piece 0 is a box at (-4.85, 1); piece 21 is in
    // column 1 of row 1, a circle at (-4.15, 1.5). The 25 rows reach up to y = 13.
    int col = i % kColumns, row = i / kColumns;
    // A small stagger so the pile does not stand in perfect columns.
    return {-4.75f + 0.5f * static_cast<float>(col) + (row % 2 ? 0.1f : -0.1f),
            1.0f + 0.5f * static_cast<float>(row), i % 2 == 1};
}

struct Wall {
    float x, y, w, h;
};
// Centres and full sizes: the floor's top is at y = 0, the side walls' inner faces are at x = -5
// and 5, and their tops at y = 15, above the highest row.
constexpr Wall kWalls[] = {{0, -0.5f, 12, 1}, {-5.5f, 7, 1, 16}, {5.5f, 7, 1, 16}};

class Counter : public engine::Component {
public:
    void onCollisionEnter(const engine::Collision& c) override { gContacts += c.contactCount(); }
    void onCollisionStay(const engine::Collision&) override { ++gContacts; }
};

void enginePile(benchmark::State& state) {
    for (auto _ : state) {
        // Building the scene is left out of the time. The inner block makes the engine's
        // destruction fall in the paused part too, so only the 600 frames are measured.
        state.PauseTiming();
        {
            engine::Engine eng;
            engine::Physics2D::of(eng);
            // The walls get a collider but no Rigidbody2D, so the awake count below covers only
            // the pieces.
            for (auto& w : kWalls) {
                auto* o = eng.createObject("Wall");
                o->setPosition({w.x, w.y});
                o->addComponent<engine::BoxCollider2D>()->size = {w.w, w.h};
            }
            for (int i = 0; i < kBodies; ++i) {
                Spot s = spot(i);
                auto* o = eng.createObject("Piece");
                o->setPosition({s.x, s.y});
                if (s.circle)
                    o->addComponent<engine::CircleCollider2D>()->radius = 0.2f;
                else
                    o->addComponent<engine::BoxCollider2D>()->size = {0.4f, 0.4f};
                o->addComponent<engine::Rigidbody2D>();
                o->addComponent<Counter>();
            }
            state.ResumeTiming();
            for (int i = 0; i < kSteps; ++i)
                eng.runFrame(0.02f);
            state.PauseTiming();
            int awake = 0;
            for (auto* rb : eng.findObjectsOfType<engine::Rigidbody2D>())
                awake += rb->isAwake();
            // Each iteration overwrites the counter, so the table shows the last one. Comparing it
            // with the bare side's count shows whether both piles came to rest alike.
            state.counters["awake"] = awake;
        }
        // The loop stops the timer itself when it ends, so the timer must be running again here.
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(gContacts);
    state.SetLabel("engine");
}
BENCHMARK(enginePile)->Name("physics_pile/engine")->Unit(benchmark::kMillisecond);

// The engine's default mass: 1, with the shape's inertia scaled to it.
void massOne(b2Body* b) {
    b2MassData md;
    b->GetMassData(&md);
    float m = b->GetMass();
    b2Vec2 c = b->GetLocalCenter();
    // Box2D gives inertia about the body's origin, so the centre's share is taken off, the rest
    // scaled by 1 / m and the share for mass 1 added back. A 0.4 box of density 1 has mass 0.16
    // and inertia 0.00427, which becomes 0.0267. The mass must not be zero.
    float iCentre = md.I - m * b2Dot(c, c);
    md.mass = 1;
    md.I = iCentre / m + b2Dot(c, c);
    md.center = c;
    b->SetMassData(&md);
}

void barePile(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            b2World world(b2Vec2(0, -9.81f));
            for (auto& w : kWalls) {
                b2BodyDef bd;
                bd.position.Set(w.x, w.y);
                b2PolygonShape shape;
                // SetAsBox takes half sizes, so the 12 by 1 floor passes 6 and 0.5.
                shape.SetAsBox(w.w / 2, w.h / 2);
                b2FixtureDef fd;
                fd.shape = &shape;
                fd.friction = 0.4f;
                world.CreateBody(&bd)->CreateFixture(&fd);
            }
            for (int i = 0; i < kBodies; ++i) {
                Spot s = spot(i);
                b2BodyDef bd;
                bd.type = b2_dynamicBody;
                bd.position.Set(s.x, s.y);
                // The engine side sets neither damping nor friction, so the comparison holds only
                // while these numbers equal its defaults.
                bd.angularDamping = 0.05f;
                b2Body* b = world.CreateBody(&bd);
                b2PolygonShape box;
                box.SetAsBox(0.2f, 0.2f);
                b2CircleShape circle;
                circle.m_radius = 0.2f;
                b2FixtureDef fd;
                // CreateFixture clones the shape, so both can be locals of this iteration and the
                // unused one is simply dropped.
                fd.shape = s.circle ? static_cast<b2Shape*>(&circle) : &box;
                fd.density = 1;
                fd.friction = 0.4f;
                b->CreateFixture(&fd);
                // Must follow CreateFixture, which recomputes the mass from the density and would
                // undo it.
                massOne(b);
            }
            state.ResumeTiming();
            // 600 steps of 0.02 s are 12 simulated seconds, each with 8 velocity and 3 position
            // iterations.
            for (int i = 0; i < kSteps; ++i)
                world.Step(0.02f, 8, 3);
            state.PauseTiming();
            int awake = 0;
            // The world's list holds the walls as well; the type test keeps them out of the count.
            for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
                awake += b->IsAwake() && b->GetType() == b2_dynamicBody;
            state.counters["awake"] = awake;
        }
        state.ResumeTiming();
    }
    state.SetLabel("bare Box2D");
}
BENCHMARK(barePile)->Name("physics_pile/baseline")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
