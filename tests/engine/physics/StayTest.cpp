// The per-step stay callbacks: who hears them, when they start, and their contact points.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// Keeps the fixed step number of its enters and stays, so a test can compare when they came, and a
// copy of each stay's collision.
class StayRecorder : public Component {
public:
    // Both lists read the same fixedStepCount, so an entry in one minus an entry in the other is a
    // distance in physics steps.
    std::vector<uint64_t> enterSteps, staySteps;
    std::vector<Collision> stays; // copies, read after the dispatch
    // Optional. It runs inside the dispatch, so it may switch colliders off while the other side
    // has yet to be told.
    std::function<void(const Collision&)> onStay;
    void onCollisionEnter(const Collision&) override {
        enterSteps.push_back(engine().time().fixedStepCount);
    }
    void onCollisionStay(const Collision& c) override {
        staySteps.push_back(engine().time().fixedStepCount);
        // Stored before the hook runs: the copy holds the collision as it was handed over, even
        // when onStay then takes the contact away.
        stays.push_back(c);
        if (onStay) onStay(c);
    }
};

// Inherits its stay hook: still a listener.
class InheritedStay : public StayRecorder {};

// Overrides only the trigger hook: solid contacts never reach it.
class TriggerOnly : public Component {
public:
    int stays = 0;
    void onTriggerStay(Collider&) override { ++stays; }
};

struct StayTest : ::testing::Test {
    // Must stay above phys: members are initialised in declaration order, and phys is looked up
    // from this engine.
    Engine eng;
    Physics2D& phys = Physics2D::of(eng);

    // The box is 1 tall and centred at y = -0.5, so its top face is at y = 0, the height the
    // contact point checks expect. It gets no Rigidbody2D.
    GameObject* ground() {
        auto* g = eng.createObject("Ground");
        g->setPosition({0, -0.5f});
        g->addComponent<BoxCollider2D>()->size = {20, 1};
        return g;
    }
    // The collider keeps its default size. The pile test puts crates at 0.5 and 1.5, which fits a
    // box 1 unit tall resting on y = 0.
    GameObject* crate(Vec2 at) {
        auto* o = eng.createObject("Crate");
        o->setPosition(Vec3(at));
        o->addComponent<BoxCollider2D>();
        o->addComponent<Rigidbody2D>();
        return o;
    }
};

} // namespace

TEST_F(StayTest, StaysStartTheStepAfterTheEnterForPlainAndManyPiecePairs) {
    // A plain box, and a concave outline that is split into several pieces.
    for (bool concave : {false, true}) {
        auto* g = ground();
        auto* o = eng.createObject(concave ? "Cup" : "Crate");
        o->setPosition({0, 1});
        if (concave) {
            // A cup 2 wide and 1 tall, with walls 0.4 thick and a floor 0.3 thick. Its origin is
            // on the underside, so at y = 1 it starts clear of the ground and has to fall before
            // its enter.
            auto* pc = o->addComponent<PolygonCollider2D>();
            pc->points = {{-1, 0},      {1, 0},        {1, 1},     {0.6f, 1},
                          {0.6f, 0.3f}, {-0.6f, 0.3f}, {-0.6f, 1}, {-1, 1}};
        } else {
            o->addComponent<BoxCollider2D>();
        }
        o->addComponent<Rigidbody2D>();
        auto* rec = o->addComponent<StayRecorder>();
        eng.runFrames(60, 0.02f);
        // Exactly one enter: pieces that land at different moments must not count as new contacts,
        // and the pair must not part and touch again.
        ASSERT_EQ(rec->enterSteps.size(), 1u) << (concave ? "concave" : "box");
        ASSERT_FALSE(rec->staySteps.empty());
        EXPECT_EQ(rec->staySteps.front(), rec->enterSteps.front() + 1)
            << (concave ? "concave" : "box");
        // One stay per step for the pair, however many pieces touch.
        for (size_t i = 1; i < rec->staySteps.size(); ++i)
            EXPECT_EQ(rec->staySteps[i], rec->staySteps[i - 1] + 1);
        // Both objects go, and a frame is run, before the next pass builds its own pair in the
        // same place.
        eng.destroy(o);
        eng.destroy(g);
        eng.runFrames(1, 0.02f);
    }
}

TEST_F(StayTest, StayContactPointsAreThereWhenReadAndInCopies) {
    auto* g = ground();
    // Starts 0.1 above its resting height of 0.5, so the contact begins during the run and not at
    // creation.
    auto* box = crate({0, 0.6f});
    auto* rec = box->addComponent<StayRecorder>();
    // The ground has no body of its own, yet its listener must hear stays too.
    auto* groundRec = g->addComponent<InheritedStay>();
    auto* triggerOnly = box->addComponent<TriggerOnly>();
    eng.runFrames(30, 0.02f);
    ASSERT_FALSE(rec->stays.empty());
    ASSERT_FALSE(groundRec->stays.empty()) << "an inherited hook still hears stays";
    EXPECT_EQ(triggerOnly->stays, 0);
    const Collision& c = rec->stays.back();
    ASSERT_EQ(c.contactCount(), 2); // a box flat on the ground
    for (const ContactPoint& p : c.contacts) {
        EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "from the ground towards the box";
    }
    // The same contact seen from the other object: the normal is turned round, so the ground reads
    // -1 where the box reads 1.
    EXPECT_NEAR(groundRec->stays.back().contacts[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(StayTest, AContactRemovedInsideAStayKeepsItsPointsForTheOtherSide) {
    auto* g = ground();
    auto* box = crate({0, 0.6f});
    auto* a = box->addComponent<StayRecorder>();
    auto* b = g->addComponent<StayRecorder>();
    // Lets the box land and settle into stays. The lists are then cleared so that the counts below
    // cover a single step.
    eng.runFrames(20, 0.02f);
    a->stays.clear();
    b->stays.clear();
    // Whichever side hears the stay first takes both shapes away.
    bool done = false;
    // Shared by both recorders because the order of the two sides is not assumed. The done flag
    // makes only the first caller cut. Both colliders are switched off before the points are read,
    // so the read cannot lean on a live contact.
    auto cut = [&](const Collision& c) {
        if (done) return;
        done = true;
        c.collider->setEnabled(false);
        c.otherCollider->setEnabled(false);
        EXPECT_EQ(c.contactCount(), 2) << "first read after the contact went";
    };
    a->onStay = cut;
    b->onStay = cut;
    eng.runFrames(1, 0.02f);
    ASSERT_TRUE(done);
    // One stay on each side: the side told second still gets its call for this step, although the
    // contact went during the first call.
    ASSERT_EQ(a->stays.size(), 1u);
    ASSERT_EQ(b->stays.size(), 1u);
    for (auto* r : {a, b}) {
        ASSERT_EQ(r->stays[0].contactCount(), 2);
        EXPECT_NEAR(r->stays[0].contacts[0].point.y, 0.0f, 0.02f);
    }
    EXPECT_FLOAT_EQ(a->stays[0].contacts[0].normal.y, -b->stays[0].contacts[0].normal.y);
}

TEST_F(StayTest, PairsThatBothSleepHearNoStaysUntilWokenButTriggersStillDo) {
    ground();
    // Placed already touching, with centres at 0.5 and 1.5 above a ground top of 0, so the pile
    // has little settling to do before it sleeps.
    auto* low = crate({0, 0.5f});
    auto* high = crate({0, 1.5f});
    auto* lowRec = low->addComponent<StayRecorder>();
    auto* highRec = high->addComponent<StayRecorder>();
    // A trigger area over the pile: areas watch what lies in them, asleep or not.
    auto* zone = eng.createObject("Zone");
    zone->setPosition({0, 1});
    auto* zc = zone->addComponent<BoxCollider2D>();
    zc->isTrigger = true;
    // Centred at y = 1, it spans -0.5 to 2.5 and holds both crates. It reaches into the ground as
    // well, but the count of 20 below leaves no room for stays from the ground.
    zc->size = {3, 3};
    auto* zoneRec = zone->addComponent<TriggerOnly>();
    auto* lowRb = low->getComponent<Rigidbody2D>();
    auto* highRb = high->getComponent<Rigidbody2D>();

    eng.runFrames(5, 0.02f);
    EXPECT_FALSE(lowRec->staySteps.empty()) << "awake: the pile hears its stays";
    // Gives up after 200 frames, 4 seconds of simulated time, so a pile that never rests fails the
    // assertion below and does not hang the test.
    for (int i = 0; i < 200 && (lowRb->isAwake() || highRb->isAwake()); ++i)
        eng.runFrames(1, 0.02f);
    ASSERT_TRUE(lowRb->isSleeping() && highRb->isSleeping()) << "the pile came to rest";

    size_t lowBefore = lowRec->staySteps.size(), highBefore = highRec->staySteps.size();
    int zoneBefore = zoneRec->stays;
    eng.runFrames(10, 0.02f);
    EXPECT_EQ(lowRec->staySteps.size(), lowBefore) << "box on ground, both asleep";
    EXPECT_EQ(highRec->staySteps.size(), highBefore) << "box on box, both asleep";
    EXPECT_EQ(zoneRec->stays - zoneBefore, 20) << "two sleeping boxes in the area, ten steps";

    // Waking the top box wakes the pile: its stays come back on the next step.
    highRb->wakeUp();
    eng.runFrames(1, 0.02f);
    // The top box is in one solid pair and gains one stay. The low box is in two pairs and gains
    // two in the same step.
    EXPECT_EQ(highRec->staySteps.size(), highBefore + 1);
    EXPECT_EQ(lowRec->staySteps.size(), lowBefore + 2) << "on the ground and under the top box";
}
