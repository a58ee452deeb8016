// A body at rest costs the bridge no transform look while nothing it follows moved, yet every
// field and collider change made while it sleeps still reaches Box2D at the next step, and
// wakes the body exactly where Box2D's own setters do.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsImpl.h"

using namespace engine;

namespace {

struct Rest {
    Engine eng;
    Physics2D& phys = Physics2D::of(eng);
    GameObject* crate = nullptr;
    Rigidbody2D* rb = nullptr;
    BoxCollider2D* col = nullptr;

    // A crate on a floor, stepped until it sleeps and then some more.
    Rest() {
        auto* floor = eng.createObject("Floor");
        floor->setPosition({0, -0.5f});
        floor->addComponent<BoxCollider2D>()->size = {20, 1};
        crate = eng.createObject("Crate");
        crate->setPosition({0, 0.5f});
        col = crate->addComponent<BoxCollider2D>();
        rb = crate->addComponent<Rigidbody2D>();
        rb->mass = 2; // not the automatic mass of 1
        settle();
    }
    // Steps until the crate sleeps (a move from code wakes it), then a few more.
    void settle() {
        step(); // a move is taken (and wakes the body) at the next step
        for (int i = 0; i < 300 && rb->isAwake(); ++i)
            step();
        step(5);
        ASSERT_FALSE(rb->isAwake());
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            eng.runFrame(0.02f);
    }
    b2Body* body(const GameObject* o) const { return phys.impl().bodyOf.at(o)->body; }
    b2Body* body() const { return body(crate); }
    std::vector<b2Fixture*> fixtures(const Collider* c) const {
        std::vector<b2Fixture*> out;
        for (b2Body* b = phys.impl().world.GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                if (detail::PhysicsImpl::colliderOf(f) == c) out.push_back(f);
        return out;
    }
    // The collider's outline in the world along x: its left and right ends.
    std::pair<float, float> spanX(const Collider* c) const {
        float lo = 1e9f, hi = -1e9f;
        for (auto& poly : c->worldPolygons())
            for (Vec2 p : poly) {
                lo = std::min(lo, p.x);
                hi = std::max(hi, p.x);
            }
        return {lo, hi};
    }
};

} // namespace

TEST(SleepingBodyTest, FieldsWrittenWhileAsleepReachTheBodyAtTheNextStep) {
    struct Case {
        const char* what;
        std::function<void(Rigidbody2D&)> write;
        std::function<bool(const b2Body&)> arrived;
        bool wakes; // as Box2D's setter for it does
    };
    const std::vector<Case> cases = {
        {"velocity",
         [](Rigidbody2D& r) {
             r.velocity = {3, 0};
         },
         [](const b2Body& b) { return b.GetPosition().x > 0.03f; }, true},
        {"angularVelocity", [](Rigidbody2D& r) { r.angularVelocity = 180; },
         [](const b2Body& b) { return b.GetAngularVelocity() != 0; }, true},
        {"bodyType", [](Rigidbody2D& r) { r.bodyType = 1; },
         [](const b2Body& b) { return b.GetType() == b2_kinematicBody; }, true},
        {"gravityScale", [](Rigidbody2D& r) { r.gravityScale = 2; },
         [](const b2Body& b) { return b.GetGravityScale() == 2; }, false},
        {"drag", [](Rigidbody2D& r) { r.drag = 3; },
         [](const b2Body& b) { return b.GetLinearDamping() == 3; }, false},
        {"angularDrag", [](Rigidbody2D& r) { r.angularDrag = 2; },
         [](const b2Body& b) { return b.GetAngularDamping() == 2; }, false},
        {"mass", [](Rigidbody2D& r) { r.mass = 5; },
         [](const b2Body& b) { return std::abs(b.GetMass() - 5) < 1e-5f; }, false},
        {"useAutoMass", [](Rigidbody2D& r) { r.useAutoMass = true; },
         [](const b2Body& b) { return std::abs(b.GetMass() - 1) < 1e-5f; }, false},
        {"freezeRotation", [](Rigidbody2D& r) { r.freezeRotation = true; },
         [](const b2Body& b) { return b.IsFixedRotation(); }, false},
        {"collisionDetection", [](Rigidbody2D& r) { r.collisionDetection = 1; },
         [](const b2Body& b) { return b.IsBullet(); }, false},
    };
    for (const Case& c : cases) {
        Rest rest;
        ASSERT_FALSE(rest.rb->isAwake()) << c.what;
        c.write(*rest.rb);
        EXPECT_FALSE(c.arrived(*rest.body())) << c.what << ": not before the step";
        rest.step();
        EXPECT_TRUE(c.arrived(*rest.body())) << c.what;
        EXPECT_EQ(rest.rb->isAwake(), c.wakes) << c.what;
    }
}

TEST(SleepingBodyTest, MovesOfWhatASleepingBodyFollowsReachIt) {
    struct Case {
        const char* what;
        std::function<void(Rest&)> move;
        Vec2 at; // where the body is after the next step, as a move of its rest place
    };
    const std::vector<Case> cases = {
        {"its object",
         [](Rest& r) { r.crate->setPosition(r.crate->position() + Vec3(4, 3, 0)); },
         {4, 3}},
        {"its parent",
         [](Rest& r) {
             auto* cart = r.eng.createObject("Cart");
             r.crate->setParent(cart);
             r.settle();
             cart->setPosition({-5, 2});
         },
         {-5, 2}},
    };
    for (const Case& c : cases) {
        Rest rest;
        const Vec2 rest0(rest.body()->GetPosition().x, rest.body()->GetPosition().y);
        c.move(rest);
        rest.rb->gravityScale = 0; // so the first step leaves it where it was put
        rest.step();
        EXPECT_NEAR(rest.body()->GetPosition().x, rest0.x + c.at.x, 1e-3f) << c.what;
        EXPECT_NEAR(rest.body()->GetPosition().y, rest0.y + c.at.y, 1e-3f) << c.what;
        EXPECT_TRUE(rest.rb->isAwake()) << c.what;
    }
}

TEST(SleepingBodyTest, CollidersChangedWhileTheirBodySleepsAreRebuilt) {
    struct Case {
        const char* what;
        std::function<void(Rest&, Collider*&)> change;
        std::function<bool(Rest&, Collider*)> rebuilt;
    };
    const std::vector<Case> cases = {
        {"size",
         [](Rest& r, Collider*&) {
             r.col->size = {3, 1};
         },
         [](Rest& r, Collider* c) { return std::abs(r.spanX(c).second - 1.5f) < 1e-3f; }},
        {"offset",
         [](Rest& r, Collider*&) {
             r.col->offset = {1, 0};
         },
         [](Rest& r, Collider* c) { return std::abs(r.spanX(c).second - 1.5f) < 1e-3f; }},
        {"scale of its object",
         [](Rest& r, Collider*&) {
             r.crate->setLocalScale({2, 1, 1});
         },
         [](Rest& r, Collider* c) { return std::abs(r.spanX(c).second - 1.0f) < 1e-3f; }},
        {"scale of an ancestor",
         [](Rest& r, Collider*&) {
             auto* holder = r.eng.createObject("Holder");
             holder->setPosition({0, 0.5f});
             r.crate->setParent(holder);
             r.settle();
             holder->setLocalScale({3, 1, 1});
         },
         [](Rest& r, Collider* c) { return std::abs(r.spanX(c).second - 1.5f) < 1e-3f; }},
        {"its child object moved",
         [](Rest& r, Collider*& c) {
             auto* part = r.eng.createObject("Part");
             part->setParent(r.crate, false);
             part->setLocalPosition({0, 0.5f, 0});
             c = part->addComponent<CircleCollider2D>();
             r.settle();
             part->setLocalPosition({2, 0.5f, 0});
         },
         [](Rest& r, Collider* c) { return std::abs(r.spanX(c).second - 2.5f) < 1e-3f; }},
        {"re-parented to a body of its own",
         [](Rest& r, Collider*& c) {
             auto* part = r.eng.createObject("Part");
             part->setParent(r.crate, false);
             c = part->addComponent<CircleCollider2D>();
             r.settle();
             ASSERT_EQ(c->attachedRigidbody(), r.rb);
             part->setParent(nullptr);
         },
         [](Rest& r, Collider* c) {
             return c->attachedRigidbody() == nullptr && !r.fixtures(c).empty() &&
                    r.fixtures(c)[0]->GetBody() != r.body();
         }},
        {"switched off", [](Rest& r, Collider*&) { r.col->setEnabled(false); },
         [](Rest& r, Collider* c) { return r.fixtures(c).empty(); }},
        {"trigger flag", [](Rest& r, Collider*&) { r.col->isTrigger = true; },
         [](Rest& r, Collider* c) { return r.fixtures(c).at(0)->IsSensor(); }},
        {"friction", [](Rest& r, Collider*&) { r.col->friction = 0.9f; },
         [](Rest& r, Collider* c) { return r.fixtures(c).at(0)->GetFriction() == 0.9f; }},
        {"shared material changed in place",
         [](Rest& r, Collider*&) { r.col->privateMaterial().bounciness = 0.5f; },
         [](Rest& r, Collider* c) { return r.fixtures(c).at(0)->GetRestitution() == 0.5f; }},
        {"density",
         [](Rest& r, Collider*&) {
             r.rb->useAutoMass = true;
             r.settle();
             r.col->density = 4;
         },
         [](Rest& r, Collider*) { return std::abs(r.body()->GetMass() - 4) < 1e-4f; }},
    };
    for (const Case& c : cases) {
        Rest rest;
        Collider* target = rest.col;
        c.change(rest, target);
        // Switching a collider off takes its fixtures at once, which may wake the body.
        if (std::string(c.what) != "switched off") {
            ASSERT_FALSE(rest.rb->isAwake()) << c.what;
        }
        rest.step();
        EXPECT_TRUE(c.rebuilt(rest, target)) << c.what;
    }
}

// Objects that move without being followed by any body (an egg's blinking eyes) leave the
// sleeping bodies unlooked at; a body below another body's object still follows it.
TEST(SleepingBodyTest, OnlyMovesOfFollowedObjectsCountAndNestedBodiesFollowTheirParent) {
    Rest rest;
    auto* eye = rest.eng.createObject("Eye");
    eye->setParent(rest.crate, false);
    rest.step(2);
    const uint64_t moves = rest.eng.watchedMoves();
    const uint64_t syncs = rest.phys.transformSyncCount();
    for (int i = 0; i < 10; ++i) {
        eye->setLocalPosition({0.01f * static_cast<float>(i), 0, 0});
        rest.step();
    }
    EXPECT_EQ(rest.eng.watchedMoves(), moves) << "the eye feeds no body";
    EXPECT_EQ(rest.phys.transformSyncCount(), syncs);
    EXPECT_FALSE(rest.rb->isAwake());

    // A static body on a child of a falling crate is carried along.
    auto* faller = rest.eng.createObject("Faller");
    faller->setPosition({10, 5});
    faller->addComponent<BoxCollider2D>();
    faller->addComponent<Rigidbody2D>();
    auto* rider = rest.eng.createObject("Rider");
    rider->setParent(faller, false);
    rider->setLocalPosition({0, 1, 0});
    rider->addComponent<CircleCollider2D>()->radius = 0.2f;
    rider->addComponent<Rigidbody2D>()->bodyType = 2;
    rest.step(20);
    const float fell = faller->position().y;
    ASSERT_LT(fell, 4.5f);
    rest.step();
    // Written before each step from where the crate's last step left it.
    EXPECT_NEAR(rest.body(rider)->GetPosition().y, faller->position().y + 1, 0.2f);
    EXPECT_LT(rest.body(rider)->GetPosition().y, fell + 1.01f);
}
