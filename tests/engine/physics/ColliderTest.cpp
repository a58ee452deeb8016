// Colliders switched off and on again: a collider with a static body of its own keeps that
// body, switched off, and must behave as if it had none until it is back.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsImpl.h"

using namespace engine;

namespace {

// Sits on the crate, so its counts show what the dynamic side hears when the shelf on the other
// side is switched.
class Contacts : public Component {
public:
    int enter = 0, exit = 0, tEnter = 0, tExit = 0;
    void onCollisionEnter(const Collision&) override { ++enter; }
    void onCollisionExit(const Collision&) override { ++exit; }
    void onTriggerEnter(Collider&) override { ++tEnter; }
    void onTriggerExit(Collider&) override { ++tExit; }
};

// `phys` is bound from `eng`, so `eng` must stay declared first: members are initialised in
// declaration order.
struct ColliderTest : ::testing::Test {
    Engine eng;
    Physics2D& phys = Physics2D::of(eng);

    void steps(int n) { eng.runFrames(n, 0.02f); }
    // Box2D counts disabled bodies too, so this number moves only when a body is created or
    // destroyed, not when one is switched off.
    int bodies() { return phys.impl().world.GetBodyCount(); }

    // A static shelf of its own (no Rigidbody2D) with a dynamic crate resting on it.
    struct Rig {
        GameObject* shelf;
        BoxCollider2D* shelfCol;
        GameObject* crate;
        Contacts* heard;
    };
    // Solid: the crate's centre at y = 1 puts its underside on the shelf's top at 0.5. Trigger:
    // the crate sits inside the shelf, without gravity, so the overlap lasts. The 30 steps let the
    // first enter arrive before the rig is returned.
    Rig rig(bool trigger) {
        Rig r{};
        r.shelf = eng.createObject("Shelf");
        r.shelfCol = r.shelf->addComponent<BoxCollider2D>();
        r.shelfCol->size = {4, 1};
        r.shelfCol->isTrigger = trigger;
        r.crate = eng.createObject("Crate");
        r.crate->setPosition({0, trigger ? 0.0f : 1.0f});
        r.crate->addComponent<BoxCollider2D>();
        auto* rb = r.crate->addComponent<Rigidbody2D>();
        if (trigger) rb->gravityScale = 0;
        r.heard = r.crate->addComponent<Contacts>();
        steps(30);
        return r;
    }
};

// Switched off by the component or by its object (as a scrolling list does with its icons).
struct Switch {
    const char* name;
    std::function<void(GameObject*, Collider*, bool)> set;
};
// Both entries share one signature and ignore the argument they don't need, so each test runs
// unchanged for either way of switching.
const std::vector<Switch> kSwitches = {
    {"collider disabled", [](GameObject*, Collider* c, bool on) { c->setEnabled(on); }},
    {"object deactivated", [](GameObject* o, Collider*, bool on) { o->setActive(on); }},
};

TEST_F(ColliderTest, SwitchedOffItIsGoneForContactsAndQueriesAndComesBackWhereItsObjectIs) {
    for (const Switch& sw : kSwitches) {
        SCOPED_TRACE(sw.name);
        for (bool trigger : {false, true}) {
            SCOPED_TRACE(trigger ? "trigger" : "solid");
            Rig r = rig(trigger);
            ASSERT_EQ(trigger ? r.heard->tEnter : r.heard->enter, 1);
            // x = 1.5 lies within the shelf's half width of 2 but beyond the crate's 0.5, so the
            // probe can find only the shelf.
            ASSERT_EQ(phys.overlapPoint({1.5f, 0}), r.shelfCol);
            const int before = bodies();

            // No step runs between this and the checks below, so the exit and the empty queries
            // must come from the switch itself.
            sw.set(r.shelf, r.shelfCol, false);
            // The contact ends at once, as it does when the collider goes for good.
            EXPECT_EQ(trigger ? r.heard->tExit : r.heard->exit, 1);
            EXPECT_EQ(bodies(), before) << "the body is kept, switched off";
            EXPECT_FALSE(r.shelfCol->hasShape());
            EXPECT_EQ(phys.overlapPoint({1.5f, 0}), nullptr);
            EXPECT_FALSE(r.shelfCol->overlapPoint({1.5f, 0}));
            EXPECT_TRUE(r.shelfCol->worldPolygons().empty());
            EXPECT_FALSE(phys.raycast({1.5f, 5}, {0, -1}, 10));
            EXPECT_TRUE(phys.overlapBoxAll({0, 0}, {10, 10}, 0).size() == 1) << "the crate only";

            // Moved while off: it comes back there, and only there.
            r.shelf->setPosition({0, -3});
            // 20 steps are 0.4 s, in which a free crate falls about 0.8 from y = 1. The shelf's
            // top is now at -2.5, too low to stop it yet.
            steps(20);
            if (!trigger) {
                EXPECT_LT(r.crate->position().y, 0.5f) << "nothing held the crate";
            }
            // Placed while the shelf is still off, so the next enter is due to the shelf's return.
            // The solid crate starts 1 above its resting height of -2, a fall of about 23 steps,
            // well within the 50 below.
            r.crate->setPosition({0, trigger ? -3.0f : -1.0f});
            // Drops the speed gained in the fall, so the crate starts its second landing from
            // rest.
            r.crate->getComponent<Rigidbody2D>()->velocity = {0, 0};
            sw.set(r.shelf, r.shelfCol, true);
            EXPECT_TRUE(r.shelfCol->hasShape());
            EXPECT_EQ(phys.overlapPoint({1.5f, 0}), nullptr);
            EXPECT_EQ(phys.overlapPoint({1.5f, -3}), r.shelfCol);
            RaycastHit2D hit = phys.raycast({1.5f, 5}, {0, -1}, 20);
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit.collider, r.shelfCol);
            // The shelf's centre at -3 plus its half height of 0.5.
            EXPECT_NEAR(hit.point.y, -2.5f, 1e-3f);
            steps(50);
            EXPECT_EQ(trigger ? r.heard->tEnter : r.heard->enter, 2) << "touching again";
            if (!trigger) {
                EXPECT_NEAR(r.crate->position().y, -2.0f, 0.05f);
            }

            // Off again, then destroyed: its body goes with it, and no exit comes twice.
            sw.set(r.shelf, r.shelfCol, false);
            EXPECT_EQ(trigger ? r.heard->tExit : r.heard->exit, 2);
            eng.destroy(r.shelf);
            // The step lets the destruction be carried out before bodies are counted; only the
            // shelf's body may be missing.
            steps(1);
            EXPECT_EQ(bodies(), before - 1);
            EXPECT_EQ(trigger ? r.heard->tExit : r.heard->exit, 2);
            // The rigs share one engine, so the scene must be empty before the next one, or
            // leftover colliders would answer its queries.
            eng.destroyAll(false);
            steps(1);
        }
    }
}

// What may change while a collider is off, and what it must be once it is back.
TEST_F(ColliderTest, ChangesWhileOffAreTakenWhenSwitchedBackOn) {
    struct Case {
        const char* name;
        std::function<void(GameObject*, CircleCollider2D*)> change;
        Vec2 inside, outside; // points the circle covers and does not cover once back
        bool joinsBody;
    };
    const std::vector<Case> cases = {
        {"nothing", [](GameObject*, CircleCollider2D*) {}, {0.4f, 0}, {0.7f, 0}, false},
        {"radius",
         [](GameObject*, CircleCollider2D* c) { c->radius = 1; },
         {0.9f, 0},
         {1.2f, 0},
         false},
        {"offset",
         [](GameObject*, CircleCollider2D* c) {
             // The default radius of 0.5 now covers x from 1.5 to 2.5; the old centre must be
             // free.
             c->offset = {2, 0};
         },
         {2.4f, 0},
         {0, 0},
         false},
        {"scale",
         [](GameObject* o, CircleCollider2D*) {
             // Radius 0.5 scaled by 3 reaches 1.5, between the two probes.
             o->setLocalScale({3, 3, 1});
         },
         {1.4f, 0},
         {1.6f, 0},
         false},
        {"turned and moved",
         [](GameObject* o, CircleCollider2D* c) {
             c->offset = {1, 0};
             o->setPosition({5, 5});
             // The quarter turn takes the offset (1, 0) to (0, 1), so the centre is (5, 6). The
             // outside point (6, 5) is where it would be if the rotation were missed.
             o->setRotation(90);
         },
         {5, 6},
         {6, 5},
         false},
        {"a body above",
         [](GameObject* o, CircleCollider2D*) {
             auto* cart = o->engine().createObject("Cart");
             cart->addComponent<Rigidbody2D>()->bodyType = 2; // static: stays put
             o->setParent(cart);
         },
         {0.4f, 0},
         {0.7f, 0},
         true},
    };
    for (const Switch& sw : kSwitches)
        for (const Case& cs : cases) {
            SCOPED_TRACE(std::string(sw.name) + ", " + cs.name);
            auto* o = eng.createObject("Ball");
            auto* c = o->addComponent<CircleCollider2D>();
            steps(1);
            const int before = bodies();
            sw.set(o, c, false);
            cs.change(o, c);
            // Stepping with the change already made checks that updates during the steps don't
            // bring the shape back early.
            steps(2);
            EXPECT_EQ(phys.overlapPoint(cs.inside), nullptr) << "off";
            // Queried without a step in between: the change must be in the shape as soon as the
            // switch returns.
            sw.set(o, c, true);
            EXPECT_EQ(phys.overlapPoint(cs.inside), c);
            EXPECT_EQ(phys.overlapPoint(cs.outside), nullptr);
            EXPECT_EQ(c->error(), "");
            if (cs.joinsBody) {
                ASSERT_NE(c->attachedRigidbody(), nullptr);
                EXPECT_EQ(c->attachedRigidbody()->gameObject(), o->parent());
                // `before` counted only the ball's own body, so one lost and one gained leaves the
                // total equal.
                EXPECT_EQ(bodies(), before) << "its own body went, the cart's came";
            } else {
                EXPECT_EQ(c->attachedRigidbody(), nullptr);
                EXPECT_EQ(bodies(), before);
            }
            eng.destroyAll(false);
            steps(1);
        }
}

} // namespace
