#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// Counts every physics callback its object receives.
class Recorder : public Component {
public:
    int enter = 0, stay = 0, exit = 0, tEnter = 0, tStay = 0, tExit = 0;
    std::vector<Collision> enters;
    std::vector<uint64_t> stayFrames;
    std::vector<std::string> pointer;
    std::function<void(const Collision&)> onEnter;
    int* tally = nullptr; // outlives the recorder: counts every contact callback
    void onCollisionEnter(const Collision& c) override {
        ++enter;
        if (tally) ++*tally;
        enters.push_back(c);
        if (onEnter) onEnter(c);
    }
    void onCollisionStay(const Collision&) override {
        ++stay;
        if (tally) ++*tally;
        stayFrames.push_back(engine().time().fixedStepCount);
    }
    void onCollisionExit(const Collision&) override {
        ++exit;
        if (tally) ++*tally;
    }
    void onTriggerEnter(Collider&) override { ++tEnter; }
    void onTriggerStay(Collider&) override { ++tStay; }
    void onTriggerExit(Collider&) override { ++tExit; }
    void onMouseDown() override { pointer.push_back("down"); }
    void onMouseUp() override { pointer.push_back("up"); }
    void onMouseUpAsButton() override { pointer.push_back("click"); }
    void onMouseEnter() override { pointer.push_back("enter"); }
    void onMouseExit() override { pointer.push_back("exit"); }
    void onMouseOver() override { pointer.push_back("over"); }
};

struct PhysicsTest : ::testing::Test {
    Engine eng;
    Physics2D& phys = Physics2D::of(eng);

    // One physics step per frame.
    void steps(int n) { eng.runFrames(n, 0.02f); }

    GameObject* ground(Vec2 size = {40, 1}, Vec2 at = {0, -0.5f}) {
        auto* g = eng.createObject("Ground");
        g->setTag("Ground");
        g->setPosition(Vec3(at));
        g->addComponent<BoxCollider2D>()->size = size;
        return g;
    }
    GameObject* box(const char* name, Vec2 at, int type = 0, Vec2 size = {1, 1}) {
        auto* o = eng.createObject(name);
        o->setPosition(Vec3(at));
        auto* c = o->addComponent<BoxCollider2D>();
        c->size = size;
        c->refresh();
        o->addComponent<Rigidbody2D>()->bodyType = type;
        return o;
    }
};

// The pointer's frame as the input layer hands it to the physics.
InputFrame pointer(bool held, bool down, bool up, Vec2 world, bool overCanvas) {
    InputFrame f;
    f.held = held;
    f.down = down;
    f.up = up;
    f.world = world;
    f.overCanvas = overCanvas;
    return f;
}

} // namespace

TEST_F(PhysicsTest, DropReportsOneEnterAtImpactSpeedThenStayEveryStep) {
    auto* g = ground();
    auto* gr = g->addComponent<Recorder>();
    for (float h : {2.0f, 10.0f}) {
        auto* b = box("Box", {0, h + 0.5f});
        b->setTag("Crate");
        auto* br = b->addComponent<Recorder>();
        steps(static_cast<int>(std::sqrt(2 * h / 9.81f) / 0.02f) + 40);
        ASSERT_EQ(gr->enter, 1) << "h=" << h;
        ASSERT_EQ(br->enter, 1);
        const Collision& c = gr->enters[0];
        float expected = std::sqrt(2 * 9.81f * h);
        EXPECT_NEAR(c.relativeVelocity.length(), expected, 0.02f * expected) << "h=" << h;
        EXPECT_EQ(c.gameObject, b);
        EXPECT_EQ(c.gameObject->tag(), "Crate");
        EXPECT_EQ(c.otherCollider, g->getComponent<Collider>());
        EXPECT_EQ(c.rigidbody, b->getComponent<Rigidbody2D>());
        ASSERT_FALSE(c.contacts.empty());
        EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.05f);
        // Seen from the box: the ground pushes up, and the sign of the velocity flips.
        EXPECT_EQ(br->enters[0].gameObject->tag(), "Ground");
        EXPECT_NEAR(br->enters[0].contacts[0].normal.y, 1.0f, 1e-3f);
        EXPECT_LT(br->enters[0].relativeVelocity.y, 0);
        EXPECT_FLOAT_EQ(br->enters[0].relativeVelocity.y, -c.relativeVelocity.y);
        EXPECT_NEAR(b->position().y, 0.5f, 0.05f);

        // Resting: one stay per step, on consecutive steps, while the box is awake (it falls
        // asleep after half a second at rest).
        b->getComponent<Rigidbody2D>()->wakeUp();
        int before = gr->stay;
        auto firstStep = eng.time().fixedStepCount;
        steps(20);
        EXPECT_EQ(gr->stay - before, 20);
        // The callbacks run inside the step, before the step count moves on.
        EXPECT_EQ(gr->stayFrames.back(), firstStep + 19);
        EXPECT_EQ(gr->exit, 0);

        eng.destroy(b);
        steps(1);
        EXPECT_EQ(gr->exit, 1) << "the ground hears the box go";
        gr->enter = gr->stay = gr->exit = 0;
        gr->enters.clear();
    }
}

TEST_F(PhysicsTest, TriggerReportsEnterStayExitAsABodyPassesThrough) {
    auto* zone = eng.createObject("Zone");
    auto* zc = zone->addComponent<BoxCollider2D>();
    zc->isTrigger = true;
    zc->size = {4, 1};
    auto* zr = zone->addComponent<Recorder>();
    auto* ball = eng.createObject("Ball");
    ball->setPosition({0, 3});
    ball->addComponent<CircleCollider2D>()->radius = 0.25f;
    auto* rb = ball->addComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->velocity = {0, -5}; // 0.1 m a step: 15 steps inside a 1 m zone with a 0.5 m ball
    auto* br = ball->addComponent<Recorder>();
    steps(120);
    EXPECT_EQ(zr->tEnter, 1);
    EXPECT_EQ(zr->tExit, 1);
    EXPECT_EQ(br->tEnter, 1);
    EXPECT_EQ(br->tExit, 1);
    EXPECT_NEAR(zr->tStay, 14, 1);
    EXPECT_EQ(zr->tStay, br->tStay);
    EXPECT_EQ(zr->enter + br->enter, 0) << "a trigger is not a collision";
    EXPECT_LT(ball->position().y, -5.0f) << "passed through";

    // Without triggers the queries do not see the zone.
    EXPECT_EQ(phys.overlapPoint({1.5f, 0}, false), nullptr);
    EXPECT_EQ(phys.overlapPoint({1.5f, 0}, true), zc);
}

TEST_F(PhysicsTest, KinematicAgainstStaticReportsNothing) {
    ground();
    auto* k = box("Mover", {0, 3}, 1);
    auto* rb = k->getComponent<Rigidbody2D>();
    rb->velocity = {0, -2};
    auto* kr = k->addComponent<Recorder>();
    steps(150);
    EXPECT_LT(k->position().y, -2.0f) << "kinematic bodies go through static ones";
    EXPECT_EQ(kr->enter + kr->stay + kr->exit + kr->tEnter, 0);
}

TEST_F(PhysicsTest, SleepingBodyStaysAsleepUntilWokenOrHit) {
    auto* a = box("Sleeper", {0, 5});
    auto* rb = a->getComponent<Rigidbody2D>();
    steps(1);
    rb->sleep();
    EXPECT_FALSE(rb->isAwake());
    steps(50);
    EXPECT_FALSE(rb->isAwake());
    EXPECT_NEAR(a->position().y, 5.0f, 0.01f);
    rb->wakeUp();
    steps(10);
    EXPECT_TRUE(rb->isAwake());
    EXPECT_LT(a->position().y, 4.9f);

    // Asleep again, then hit by a falling box.
    rb->sleep();
    auto* hammer = box("Hammer", {0, 8});
    steps(5);
    EXPECT_FALSE(rb->isAwake());
    steps(60);
    EXPECT_TRUE(rb->isAwake() || a->position().y < 4.5f);
    EXPECT_LT(a->position().y, 4.5f);
    (void)hammer;
}

TEST_F(PhysicsTest, HingeHoldsAPlankToAPostAndAWeldRemovedLetsGo) {
    auto* post = box("Post", {0, 5}, 2, {0.2f, 0.2f});
    auto* plank = box("Plank", {1.5f, 5}, 0, {3, 0.2f});
    auto* hinge = plank->addComponent<HingeJoint2D>();
    hinge->anchor = {-1.5f, 0};
    hinge->setConnectedBody(post->getComponent<Rigidbody2D>());
    steps(150);
    ASSERT_TRUE(hinge->isConnected()) << hinge->error();
    // The plank swings down about the post: its end stays on the pivot.
    Vec2 end = plank->transformPoint({-1.5f, 0});
    EXPECT_NEAR(end.x, 0.0f, 0.05f);
    EXPECT_NEAR(end.y, 5.0f, 0.05f);
    EXPECT_GT(std::fabs(plank->rotation()), 20.0f) << "it swings";
    EXPECT_NEAR(Vec2::distance(plank->position().xy(), {0, 5}), 1.5f, 0.05f);
    EXPECT_NEAR(hinge->connectedAnchor.x, 0.0f, 1e-4f);
    // The hinge's angle is the post's turn against the plank since it was made (the sense of
    // its limits): the plank's own turn, negated. The plank's mass lies at its middle.
    const float turn = hinge->jointAngle() * kDeg2Rad, rot = -plank->rotation() * kDeg2Rad;
    EXPECT_NEAR(std::cos(turn), std::cos(rot), 1e-3f);
    EXPECT_NEAR(std::sin(turn), std::sin(rot), 1e-3f);
    EXPECT_GT(std::fabs(hinge->jointAngle()), 20.0f);
    EXPECT_NEAR(Vec2::distance(plank->getComponent<Rigidbody2D>()->worldCenterOfMass(),
                               plank->position().xy()),
                0.0f, 1e-3f);

    // A weld to the world holds a box in the air until it is removed.
    auto* held = box("Held", {5, 5});
    auto* weld = held->addComponent<FixedJoint2D>();
    steps(50);
    EXPECT_TRUE(weld->isConnected());
    EXPECT_NEAR(held->position().y, 5.0f, 0.02f);
    eng.destroy(weld);
    steps(50);
    EXPECT_LT(held->position().y, 2.0f);

    // The hinge goes away with the post, leaving nothing dangling.
    eng.destroy(post);
    steps(2);
    EXPECT_FALSE(hinge->isConnected());
    steps(20);
}

TEST_F(PhysicsTest, DestroyingBothObjectsInsideEnterIsSafe) {
    auto* g = ground();
    auto* gr = g->addComponent<Recorder>();
    auto* b = box("Egg", {0, 2});
    auto* br = b->addComponent<Recorder>();
    auto boom = [&](const Collision& c) {
        eng.destroy(c.gameObject);
        eng.destroy(c.otherCollider->gameObject());
        // A body made inside a callback is fine too.
        box("Shard", {3, 2});
    };
    br->onEnter = boom;
    gr->onEnter = boom;
    int calls = 0;
    br->tally = gr->tally = &calls;
    steps(60);
    EXPECT_EQ(calls, 1) << "one enter; the destroyed sides get nothing more, not even exit";
    EXPECT_EQ(eng.find("Egg"), nullptr);
    EXPECT_EQ(eng.find("Ground"), nullptr);
    auto* shard = eng.find("Shard");
    ASSERT_NE(shard, nullptr);
    EXPECT_LT(shard->position().y, 0.0f) << "the world runs on";
}

TEST_F(PhysicsTest, PointerPicksTopmostColliderAndReportsItsEvents) {
    auto* back = eng.createObject("Back");
    back->addComponent<BoxCollider2D>()->size = {4, 4};
    auto* backRec = back->addComponent<Recorder>();
    auto* front = eng.createObject("Front");
    auto* fc = front->addComponent<CircleCollider2D>();
    fc->isTrigger = true;
    auto* frontRec = front->addComponent<Recorder>();
    steps(1);
    // Without a draw order the newest object is on top.
    EXPECT_EQ(phys.topmostColliderAt({0, 0}), fc);
    EXPECT_EQ(phys.topmostColliderAt({1.5f, 0}), back->getComponent<Collider>());
    EXPECT_EQ(phys.topmostColliderAt({9, 9}), nullptr);
    phys.drawOrderKey = [&](const GameObject& o) { return &o == back ? 1.0f : 0.0f; };
    EXPECT_EQ(phys.topmostColliderAt({0, 0}), back->getComponent<Collider>());
    phys.drawOrderKey = nullptr;

    using V = std::vector<std::string>;
    phys.dispatchPointer(pointer(false, false, false, {0, 0}, false)); // not touching: nothing
    EXPECT_TRUE(frontRec->pointer.empty());
    phys.dispatchPointer(pointer(true, true, false, {0, 0}, false));
    EXPECT_EQ(frontRec->pointer, (V{"enter", "over", "down"}));
    frontRec->pointer.clear();
    phys.dispatchPointer(
        pointer(true, false, false, {1.5f, 0}, false)); // dragged onto the back box
    EXPECT_EQ(frontRec->pointer, (V{"exit"}));
    EXPECT_EQ(backRec->pointer, (V{"enter", "over"}));
    frontRec->pointer.clear();
    backRec->pointer.clear();
    phys.dispatchPointer(pointer(false, false, true, {1.5f, 0}, false));
    EXPECT_EQ(frontRec->pointer, (V{"up"})) << "up goes to the pressed one, not as a click";
    EXPECT_EQ(backRec->pointer, (V{"over", "exit"}));
    frontRec->pointer.clear();
    backRec->pointer.clear();
    // A full click on the front one; then one the canvas took.
    phys.dispatchPointer(pointer(true, true, false, {0, 0}, false));
    phys.dispatchPointer(pointer(false, false, true, {0, 0}, false));
    EXPECT_EQ(frontRec->pointer, (V{"enter", "over", "down", "over", "up", "click", "exit"}));
    frontRec->pointer.clear();
    phys.dispatchPointer(pointer(true, true, false, {0, 0}, true));
    phys.dispatchPointer(pointer(false, false, true, {0, 0}, true));
    EXPECT_TRUE(frontRec->pointer.empty());
    // A destroyed collider under a pressed pointer is simply forgotten.
    phys.dispatchPointer(pointer(true, true, false, {0, 0}, false));
    eng.destroy(front);
    steps(1);
    phys.dispatchPointer(pointer(false, false, true, {0, 0}, false));
    EXPECT_EQ(backRec->pointer, (V{"enter", "over", "exit"}));
}

TEST_F(PhysicsTest, BadInputIsRefusedWithTheObjectNamedAndTheWorldRunsOn) {
    struct Case {
        const char* name;
        std::function<Collider*(GameObject*)> make;
        const char* expect;
    };
    const std::vector<Case> cases = {
        {"TwoPoints",
         [](GameObject* o) {
             auto* p = o->addComponent<PolygonCollider2D>();
             p->points = {{0, 0}, {1, 0}, {1, 0}, {0, 0}};
             p->refresh();
             return p;
         },
         "3 distinct points"},
        {"Bowtie",
         [](GameObject* o) {
             auto* p = o->addComponent<PolygonCollider2D>();
             p->points = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
             p->refresh();
             return p;
         },
         "crosses itself"},
        {"FlatBox",
         [](GameObject* o) {
             auto* b = o->addComponent<BoxCollider2D>();
             b->size = {0, 1};
             b->refresh();
             return b;
         },
         "size must be positive"},
        {"NegativeCircle",
         [](GameObject* o) {
             auto* c = o->addComponent<CircleCollider2D>();
             c->radius = -1;
             c->refresh();
             return c;
         },
         "radius must be positive"},
        {"OnePointEdge",
         [](GameObject* o) {
             auto* e = o->addComponent<EdgeCollider2D>();
             e->points = {{1, 1}};
             e->refresh();
             return e;
         },
         "2 distinct points"},
        // A closed edge outlines an area: what a polygon collider refuses, it refuses too.
        {"ClosedLine",
         [](GameObject* o) {
             auto* e = o->addComponent<EdgeCollider2D>();
             e->points = {{0, 0}, {1, 0}, {2, 0}};
             e->closed = true;
             e->refresh();
             return e;
         },
         "closed outline: needs at least 3 distinct points"},
        {"ClosedBowtie",
         [](GameObject* o) {
             auto* e = o->addComponent<EdgeCollider2D>();
             e->points = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
             e->closed = true;
             e->refresh();
             return e;
         },
         "closed outline: outline crosses itself"},
    };
    auto* faller = box("Faller", {0, 10});
    for (auto& c : cases) {
        auto* o = eng.createObject(c.name);
        Collider* col = c.make(o);
        EXPECT_FALSE(col->hasShape()) << c.name;
        EXPECT_NE(col->error().find(std::string("\"") + c.name + "\""), std::string::npos)
            << col->error();
        EXPECT_NE(col->error().find(c.expect), std::string::npos) << col->error();
    }
    // A zero scale makes a valid box degenerate: refused too, and taken back when scaled up.
    auto* squashed = box("Squashed", {5, 0}, 2);
    squashed->setLocalScale({0, 1, 1});
    steps(1);
    EXPECT_FALSE(squashed->getComponent<Collider>()->hasShape());
    squashed->setLocalScale({1, 1, 1});
    steps(1);
    EXPECT_TRUE(squashed->getComponent<Collider>()->hasShape());

    // A joint to a body whose object is being destroyed.
    auto* doomed = box("Doomed", {3, 3});
    auto* j = box("Holder", {3, 5})->addComponent<HingeJoint2D>();
    eng.destroy(doomed);
    j->setConnectedBody(doomed->getComponent<Rigidbody2D>());
    EXPECT_FALSE(j->isConnected());
    EXPECT_NE(j->error().find("\"Holder\""), std::string::npos) << j->error();
    EXPECT_NE(j->error().find("\"Doomed\""), std::string::npos) << j->error();
    // Waiting for a disabled partner that is then destroyed: refused, not pinned to the world.
    auto* partner = box("Partner", {8, 3});
    auto* partnerBody = partner->getComponent<Rigidbody2D>();
    partnerBody->setEnabled(false);
    auto* waiting = box("Waiting", {8, 5})->addComponent<FixedJoint2D>();
    waiting->setConnectedBody(partnerBody);
    steps(1);
    EXPECT_FALSE(waiting->isConnected());
    eng.destroy(partner);
    eng.flushDestroyed(); // gone before the next step looks again
    steps(2);
    EXPECT_FALSE(waiting->isConnected());
    EXPECT_NE(waiting->error().find("\"Waiting\": connected body is destroyed"), std::string::npos)
        << waiting->error();
    auto* lone = eng.createObject("Lonely")->addComponent<FixedJoint2D>();
    EXPECT_NE(lone->error().find("needs a Rigidbody2D"), std::string::npos);

    steps(30);
    EXPECT_LT(faller->position().y, 9.0f);
}

TEST_F(PhysicsTest, ConcaveOutlineIsSplitAndCollidesAsDrawn) {
    // A U-shaped cup of 8 corners: only the walls and floor are solid.
    auto* cup = eng.createObject("Cup");
    auto* pc = cup->addComponent<PolygonCollider2D>();
    pc->points = {{-2, 0},      {2, 0},        {2, 3},     {1.5f, 3},
                  {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 3}, {-2, 3}};
    pc->refresh();
    ASSERT_TRUE(pc->hasShape()) << pc->error();
    EXPECT_TRUE(pc->overlapPoint({0, 0.25f}));
    EXPECT_TRUE(pc->overlapPoint({1.75f, 2.5f}));
    EXPECT_FALSE(pc->overlapPoint({0, 2}));
    // A many-cornered star needs more than one piece within the vertex limit.
    auto* star = eng.createObject("Star");
    star->setPosition({10, 0});
    auto* sc = star->addComponent<PolygonCollider2D>();
    sc->points.clear();
    for (int i = 0; i < 20; ++i) {
        float r = i % 2 ? 0.5f : 1.5f;
        float a = static_cast<float>(i) * kPi / 10;
        sc->points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    sc->refresh();
    ASSERT_TRUE(sc->hasShape()) << sc->error();
    EXPECT_TRUE(sc->overlapPoint({10, 0}));
    EXPECT_TRUE(sc->overlapPoint({11.4f, 0}));
    EXPECT_FALSE(sc->overlapPoint({10 + 1.0f * std::cos(kPi / 10), 1.0f * std::sin(kPi / 10)}));

    // A ball dropped into the cup comes to rest on its floor, between the walls; and a
    // concave collider reports one enter for the pair, however many pieces touch.
    auto* rec = cup->addComponent<Recorder>();
    auto* ball = eng.createObject("Ball");
    ball->setPosition({0, 4});
    ball->addComponent<CircleCollider2D>()->radius = 0.3f;
    ball->addComponent<Rigidbody2D>();
    steps(150);
    EXPECT_NEAR(ball->position().y, 0.8f, 0.05f);
    EXPECT_EQ(rec->enter, 1);
    // One stay a step for the pair until the ball falls asleep.
    EXPECT_GT(rec->stay, 10);
    for (size_t i = 1; i < rec->stayFrames.size(); ++i)
        EXPECT_EQ(rec->stayFrames[i], rec->stayFrames[i - 1] + 1);
}

TEST_F(PhysicsTest, TransformsAndBodiesStayInSync) {
    auto* wall = eng.createObject("Wall");
    auto* wc = wall->addComponent<BoxCollider2D>();
    steps(1);
    EXPECT_EQ(phys.overlapPoint({0, 0}), wc);
    // Moved, rotated and scaled from code: the static body follows before the next query.
    wall->setPosition({5, 0});
    EXPECT_EQ(phys.overlapPoint({0, 0}), nullptr);
    EXPECT_EQ(phys.overlapPoint({5, 0}), wc);
    wall->setLocalScale({4, 1, 1});
    EXPECT_EQ(phys.overlapPoint({6.8f, 0}), wc);
    wall->setRotation(90);
    EXPECT_EQ(phys.overlapPoint({6.8f, 0}), nullptr);
    EXPECT_EQ(phys.overlapPoint({5, 1.8f}), wc);

    // A collider on a child joins its parent's body and moves with it.
    auto* cart = box("Cart", {0, 10});
    auto* wheel = eng.createObject("Wheel", cart);
    wheel->setLocalPosition({1, 0});
    auto* wheelCol = wheel->addComponent<CircleCollider2D>();
    EXPECT_EQ(wheelCol->attachedRigidbody(), cart->getComponent<Rigidbody2D>());
    steps(10);
    Vec2 wp = wheel->position().xy();
    EXPECT_LT(wp.y, 10.0f);
    EXPECT_EQ(phys.overlapPoint(wp), wheelCol);
    // Re-parented away: it gets a static body of its own where it stands.
    wheel->setParent(nullptr);
    steps(10);
    EXPECT_EQ(wheelCol->attachedRigidbody(), nullptr);
    EXPECT_EQ(phys.overlapPoint(wp), wheelCol);
    EXPECT_EQ(wheel->position().xy(), wp);

    // A kinematic body moved from code teleports.
    auto* k = box("Lift", {-5, 0}, 1);
    steps(1);
    k->setPosition({-5, 3});
    steps(1);
    EXPECT_EQ(phys.overlapPoint({-5, 3}), k->getComponent<Collider>());

    // The body type can change at run time: static does not fall, dynamic does.
    auto* rb = k->getComponent<Rigidbody2D>();
    rb->setType(BodyType::Static);
    steps(10);
    EXPECT_FLOAT_EQ(k->position().y, 3.0f);
    rb->setType(BodyType::Dynamic);
    steps(10);
    EXPECT_LT(k->position().y, 3.0f);
}

// Gravity is the world's: turned off, a dropped box stays where it is; turned sideways (before
// the box falls asleep), it falls sideways.
TEST_F(PhysicsTest, GravityIsSetForTheWholeWorld) {
    auto* b = box("Box", {0, 5});
    phys.setGravity({0, 0});
    steps(10);
    EXPECT_NEAR(b->position().y, 5.0f, 1e-4f);
    phys.setGravity({9.81f, 0});
    steps(25);
    EXPECT_GT(b->position().x, 0.5f);
    EXPECT_NEAR(b->position().y, 5.0f, 1e-4f);
}

TEST_F(PhysicsTest, MassForcesAndMaterials) {
    auto* a = box("A", {0, 0}, 0, {2, 1});
    auto* rb = a->getComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    steps(1);
    // Explicit mass 1 by default; impulses change velocity by impulse / mass.
    rb->addForce({3, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity.x, 3.0f, 1e-4f);
    rb->mass = 2;
    rb->velocity = {};
    rb->addForce({3, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity.x, 1.5f, 1e-4f);
    // A force acts for one step only.
    rb->velocity = {};
    rb->addForce({100, 0});
    steps(2);
    EXPECT_NEAR(rb->velocity.x, 100 / 2.0f * 0.02f, 1e-3f);
    // Automatic mass from density and area; inertia scales with it.
    float explicitInertia = rb->inertia();
    rb->useAutoMass = true;
    a->getComponent<Collider>()->density = 3;
    steps(1);
    rb->velocity = {};
    rb->addForce({6, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity.x, 1.0f, 1e-4f) << "mass 3 * area 2";
    EXPECT_NEAR(rb->inertia(), explicitInertia * 3, 1e-3f);

    // A private material leaves the others sharing the old one untouched.
    auto ice = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.0f, 0.5f});
    auto* c1 = a->getComponent<Collider>();
    auto* c2 = eng.createObject("B")->addComponent<CircleCollider2D>();
    c1->sharedMaterial = ice;
    c2->sharedMaterial = ice;
    c2->privateMaterial().friction = 0.9f;
    EXPECT_FLOAT_EQ(c1->material().friction, 0.0f);
    EXPECT_FLOAT_EQ(c2->material().friction, 0.9f);
    EXPECT_FLOAT_EQ(c2->material().bounciness, 0.5f);
    EXPECT_FLOAT_EQ(eng.createObject("C")->addComponent<BoxCollider2D>()->material().friction,
                    0.4f);
}

TEST_F(PhysicsTest, BouncinessAndFrictionChangeTheOutcome) {
    ground();
    auto* bouncy = box("Bouncy", {0, 3});
    bouncy->getComponent<Collider>()->bounciness = 0.8f;
    auto* dull = box("Dull", {5, 3});
    steps(45); // both have hit the ground by now
    float peakB = -1e9f, peakD = -1e9f;
    for (int i = 0; i < 40; ++i) {
        steps(1);
        peakB = std::max(peakB, bouncy->position().y);
        peakD = std::max(peakD, dull->position().y);
    }
    EXPECT_GT(peakB, 1.0f);
    EXPECT_LT(peakD, 0.6f);
}

TEST_F(PhysicsTest, QueriesFindCollidersByShapeAndRay) {
    auto* a = eng.createObject("A");
    a->setPosition({0, 0});
    auto* ac = a->addComponent<BoxCollider2D>();
    auto* b = eng.createObject("B");
    b->setPosition({4, 0});
    auto* bc = b->addComponent<CircleCollider2D>();
    bc->isTrigger = true;
    EXPECT_EQ(phys.overlapCircle({1.2f, 0}, 0.8f), ac);
    EXPECT_EQ(phys.overlapCircle({1.2f, 0}, 0.6f), nullptr);
    EXPECT_EQ(phys.overlapBoxAll({2, 0}, {7, 1}).size(), 2u);
    EXPECT_EQ(phys.overlapBoxAll({2, 0}, {7, 1}, 0, false).size(), 1u);
    EXPECT_EQ(phys.overlapBox({2, 2}, {0.5f, 0.5f}), nullptr);
    // Rotated 45 degrees, a thin box through the origin's diagonal reaches the corner.
    EXPECT_EQ(phys.overlapBox({0.75f, 0.75f}, {0.8f, 0.1f}, 45), ac);
    EXPECT_EQ(phys.overlapBox({0.75f, 0.75f}, {0.8f, 0.1f}, 0), nullptr);

    RaycastHit2D hit = phys.raycast({-5, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, ac);
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_FALSE(phys.raycast({-5, 0}, {1, 0}, 4.0f));
    auto all = phys.raycastAll({10, 0}, {-1, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, bc);
    EXPECT_EQ(all[1].collider, ac);
    EXPECT_EQ(phys.raycastAll({10, 0}, {-1, 0}, 100, false).size(), 1u);
}

TEST_F(PhysicsTest, FieldsAreRegisteredByName) {
    auto& reg = ComponentRegistry::global();
    for (auto [type, field] : std::vector<std::pair<const char*, const char*>>{
             {"Rigidbody2D", "bodyType"},
             {"Rigidbody2D", "useAutoMass"},
             {"BoxCollider2D", "size"},
             {"BoxCollider2D", "isTrigger"},
             {"CircleCollider2D", "radius"},
             {"PolygonCollider2D", "points"},
             {"EdgeCollider2D", "friction"},
             {"HingeJoint2D", "connectedBody"},
             {"FixedJoint2D", "autoConfigureConnectedAnchor"},
             {"HingeJoint2D", "enableCollision"}})
        EXPECT_NE(reg.field(type, field), nullptr) << type << "." << field;
    auto c = reg.create("BoxCollider2D");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(reg.setField(*c, "size", Vec2(2, 3)), "");
    EXPECT_EQ(static_cast<BoxCollider2D&>(*c).size, Vec2(2, 3));
}

TEST_F(PhysicsTest, CallbacksMayDisableDeactivateOrClearTheWorld) {
    struct Case {
        const char* name;
        std::function<void(Engine&, const Collision&)> act;
    };
    const std::vector<Case> cases = {
        {"disable both colliders",
         [](Engine&, const Collision& c) {
             c.collider->setEnabled(false);
             c.otherCollider->setEnabled(false);
         }},
        {"deactivate the other object",
         [](Engine&, const Collision& c) { c.gameObject->setActive(false); }},
        {"remove the bodies",
         [](Engine& e, const Collision& c) {
             if (c.rigidbody) c.rigidbody->setEnabled(false);
             if (c.otherRigidbody) c.otherRigidbody->setEnabled(false);
         }},
        {"clear the scene at once", [](Engine& e, const Collision&) { e.destroyAll(false); }},
    };
    for (auto& cs : cases) {
        ground();
        // A small pile, so that many contacts begin in the same step.
        std::vector<Recorder*> recs;
        for (int i = 0; i < 6; ++i) {
            auto* b = box("Piece", {static_cast<float>(i % 3) * 1.1f - 1.1f,
                                    1.0f + static_cast<float>(i / 3) * 1.1f});
            recs.push_back(b->addComponent<Recorder>());
        }
        bool fired = false;
        for (auto* r : recs)
            r->onEnter = [&](const Collision& c) {
                if (fired) return;
                fired = true;
                cs.act(eng, c);
            };
        steps(80);
        EXPECT_TRUE(fired) << cs.name;
        eng.destroyAll(false);
        steps(1);
    }
}

TEST_F(PhysicsTest, ContactsNameTheObjectOfTheOtherBodyAndKeepTheCollider) {
    // A crate whose body is on the parent and whose two colliders sit on child objects, as a
    // template made of parts has it; level data tags the parent.
    auto* g = ground();
    auto* gr = g->addComponent<Recorder>();
    auto* crate = eng.createObject("Crate");
    crate->setTag("wood");
    crate->setPosition({0, 1});
    crate->addComponent<Rigidbody2D>();
    auto* left = eng.createObject("Left", crate);
    left->setLocalPosition({-0.5f, 0, 0});
    auto* leftCol = left->addComponent<BoxCollider2D>();
    auto* right = eng.createObject("Right", crate);
    right->setLocalPosition({0.5f, 0, 0});
    right->addComponent<BoxCollider2D>();
    auto* cr = crate->addComponent<Recorder>(); // hears its children's contacts
    steps(40);
    ASSERT_EQ(gr->enter, 2) << "one enter per collider of the crate";
    for (const Collision& c : gr->enters) {
        EXPECT_EQ(c.gameObject, crate);
        EXPECT_EQ(c.gameObject->tag(), "wood");
        EXPECT_EQ(c.rigidbody, crate->getComponent<Rigidbody2D>());
        ASSERT_NE(c.collider, nullptr);
        EXPECT_EQ(c.collider->gameObject()->parent(), crate) << "the part that touched";
    }
    EXPECT_NE(gr->enters[0].collider, gr->enters[1].collider);
    EXPECT_TRUE(gr->enters[0].collider == leftCol || gr->enters[1].collider == leftCol);
    // The ground has no body: its own object.
    ASSERT_EQ(cr->enter, 2);
    EXPECT_EQ(cr->enters[0].gameObject, g);
    EXPECT_EQ(cr->enters[0].rigidbody, nullptr);
    EXPECT_EQ(cr->enters[0].otherCollider->gameObject()->parent(), crate);
}

// Bodies are written from their transforms only when these changed; static ones wait while no
// dynamic body could touch them, and are where their objects are once one can.
TEST_F(PhysicsTest, OnlyMovedBodiesAreSyncedAndStaticOnesStillArriveBeforeTheyAreHit) {
    auto* shelf = eng.createObject("Shelf");
    shelf->addComponent<BoxCollider2D>()->size = {4, 1};
    auto* post = eng.createObject("Post");
    post->setPosition({-20, 0});
    post->addComponent<BoxCollider2D>();
    steps(2);
    const uint64_t before = phys.transformSyncCount();
    steps(5);
    EXPECT_EQ(phys.transformSyncCount(), before) << "nothing moved, nothing written";

    // Moved while nothing dynamic exists, then a box is dropped where the shelf now is and
    // another where it was: the first lands, the second falls through.
    shelf->setPosition({10, 0});
    steps(3);
    auto* onShelf = box("OnShelf", {10, 2});
    auto* offShelf = box("OffShelf", {0, 2});
    steps(60);
    EXPECT_NEAR(onShelf->position().y, 1.0f, 0.05f);
    EXPECT_LT(offShelf->position().y, -5.0f);
    EXPECT_EQ(phys.transformSyncCount(), before + 1) << "only the shelf was written";

    // With a dynamic body about, a static collider moved from code is written before the
    // step that follows, and only it.
    const uint64_t now = phys.transformSyncCount();
    post->setPosition({10, -1.5f});
    steps(1);
    EXPECT_EQ(phys.transformSyncCount(), now + 1);

    // A collider moved under a body's object joins that body (and only a new parent re-homes).
    auto* cart = box("Cart", {-10, 5});
    auto* stray = eng.createObject("Stray");
    stray->setPosition({-10, 6});
    auto* strayCol = stray->addComponent<CircleCollider2D>();
    steps(1);
    EXPECT_EQ(strayCol->attachedRigidbody(), nullptr);
    stray->setParent(cart);
    steps(1);
    EXPECT_EQ(strayCol->attachedRigidbody(), cart->getComponent<Rigidbody2D>());
    stray->setParent(nullptr);
    steps(1);
    EXPECT_EQ(strayCol->attachedRigidbody(), nullptr);
}
