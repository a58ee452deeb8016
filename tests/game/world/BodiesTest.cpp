/*
 * Checks the behaviour shared by the world's bodies: blast pushes, flame ticks, wind, sleep,
 * snapping to rest and removal beyond the screen. Dynamic objects enter a static list when they
 * start, and the calls that put to sleep, wake or blow on all of them work from class level.
 * MaxSpeed, that list and the wind direction are static state, so tests set what they depend on
 * before measuring. Table tests follow one cycle: create an object, step once so that it starts,
 * act, check, then destroy it and step again so that the next row begins without it.
 */
#include <string>
#include <vector>

#include "game/disasters/ClassIconController.h"
#include "tests/game/world/WorldFixture.h"

using engine::BodyType;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

namespace {

struct BodiesTest : WorldFixture {};

} // namespace

TEST_F(BodiesTest, BlastPushGrowsWithDistanceAndHonoursItsFactors) {
    struct Row {
        Vec2 at;
        float koef, kForce, mass;
        bool allow;
        Vec2 velocity; // after the push: d * koef * 5 * kForce (mass cancels)
    };
    // For the row at (1, 1), each axis gets 1 x 2 x 5 x 0.5 = 5. The mass of 3 at (0, -2) scales
    // the impulse and is divided out again, leaving -10.
    const Row rows[] = {
        {{0, 0}, 1, 1, 1, true, {0, 0}},    // at the centre: no push
        {{1, 0}, 1, 1, 1, true, {5, 0}},    // one unit away
        {{2, 0}, 1, 1, 1, true, {10, 0}},   // twice as far: twice the push
        {{0, -2}, 1, 1, 3, true, {0, -10}}, // the mass does not change the speed
        {{1, 1}, 2, 0.5f, 1, true, {5, 5}}, // koefImpFromBlow and kForce multiply
        {{2, 0}, 1, 1, 1, false, {0, 0}},   // isAllowImpFromBlow false
    };
    for (const Row& r : rows) {
        auto* o = body<ClassStaticObjects>("o", r.at);
        o->koefImpFromBlow = r.koef;
        o->isAllowImpFromBlow = r.allow;
        // Before the first step the Rigidbody2D is reached through the game object; o->body is
        // used only after the object has started.
        o->gameObject()->getComponent<Rigidbody2D>()->mass = r.mass;
        steps(1);
        // The centre has a depth of 7, which must not count: the row at (0, 0) still expects no
        // push.
        o->onBlow(Vec3(0, 0, 7), r.kForce);
        const Vec2 v = o->body->velocity;
        EXPECT_NEAR(v.x, r.velocity.x, 1e-4f) << "at " << r.at.x << "," << r.at.y;
        EXPECT_NEAR(v.y, r.velocity.y, 1e-4f) << "at " << r.at.x << "," << r.at.y;
        eng.destroy(o->gameObject());
        steps(1);
    }
}

TEST_F(BodiesTest, FireTicksCountOnlyWhileNotPaused) {
    auto* o = body<ClassStaticObjects>("o");
    steps(1);
    o->onFire(nullptr);
    // A tick takes one off, so the counter starts at 100. The paused tick below leaves it where it
    // is.
    EXPECT_EQ(o->timeInFire2, 99);
    o->setPauseResumeGame(true);
    o->onFire(nullptr);
    EXPECT_EQ(o->timeInFire2, 99);
}

TEST_F(BodiesTest, TinySpeedsSnapToRestAndMaxSpeedTakesTheSpeedBeforeSnapping) {
    struct Row {
        float speed;
        float after;
    };
    // The limit itself is not snapped: 0.005 becomes 0, while exactly 0.01 survives.
    for (Row r : {Row{0.005f, 0}, Row{0.01f, 0.01f}, Row{0.5f, 0.5f}}) {
        auto* o = body<ClassDynamicObjects>("o");
        steps(1);
        // MaxSpeed is static and keeps the highest value seen, so it is cleared after the starting
        // step and just before the speed under test is set.
        ClassDynamicObjects::MaxSpeed = 0;
        o->body->velocity = Vec2(r.speed, 0);
        steps(1);
        EXPECT_FLOAT_EQ(o->body->velocity.x, r.after) << r.speed;
        // For the 0.005 row this records a speed that the body no longer has, which shows that the
        // maximum is taken first.
        EXPECT_FLOAT_EQ(ClassDynamicObjects::MaxSpeed, r.speed);
        eng.destroy(o->gameObject());
        steps(1);
    }
}

TEST_F(BodiesTest, OnlyDynamicCountedBodiesRaiseMaxSpeedOrLeaveTheScreen) {
    controller(5, 5);
    auto* kinematic = body<ClassDynamicObjects>("kinematic", {0, 0}, 1);
    // The link is removed during the test, so it is held by a Ref that can be asked afterwards.
    engine::Ref<ClassLink> link = body<ClassLink>("link", {0, 0});
    auto* uncounted = body<ClassDynamicObjects>("uncounted", {0, 0});
    uncounted->isCalculateMaxSpeed = false;
    steps(1);
    // Nothing here cleared this flag; a ClassLink has it off by itself once started.
    EXPECT_FALSE(link->isCalculateMaxSpeed);
    kinematic->body->velocity = Vec2(50, 0);
    link->body->velocity = Vec2(20, 0);
    uncounted->body->velocity = Vec2(20, 0);
    ClassDynamicObjects::MaxSpeed = 0;
    // Thirty steps are 0.6 s, which carries the kinematic body about 30 units and the link about
    // 12, against a bound of 5.
    steps(30); // far beyond the bounds by now
    EXPECT_EQ(ClassDynamicObjects::MaxSpeed, 0);
    EXPECT_GT(kinematic->gameObject()->position().x, 5);
    EXPECT_TRUE(kinematic->isLive) << "a kinematic object is never removed for leaving";
    EXPECT_FALSE(link) << "a dynamic one is removed";
}

TEST_F(BodiesTest, OutOfScreenTestFollowsItsFlag) {
    controller(5, 5);
    // One object is past the horizontal bound of 5 and the other past the vertical one, both by 1,
    // and the flag decides which stays.
    engine::Ref<ClassDynamicObjects> tested = body<ClassDynamicObjects>("tested", {6, 0});
    engine::Ref<ClassDynamicObjects> untested = body<ClassDynamicObjects>("untested", {0, -6});
    untested->isTestOutScreen = false;
    steps(3);
    EXPECT_FALSE(tested);
    ASSERT_TRUE(untested);
    EXPECT_TRUE(untested->isLive);
}

TEST_F(BodiesTest, RegistryKeepsStartOrderAndForgetsDestroyedObjects) {
    auto* a = body<ClassDynamicObjects>("a");
    auto* s = body<ClassStaticObjects>("static");
    auto* b = body<ClassLink>("b");
    EXPECT_TRUE(ClassDynamicObjects::ArrDynamicObjClass.empty()) << "objects join when they start";
    steps(1);
    // The static object started between the two but is absent, and the others keep the order in
    // which they started.
    EXPECT_EQ(ClassDynamicObjects::ArrDynamicObjClass, (std::vector<ClassDynamicObjects*>{a, b}));
    EXPECT_TRUE(a->isRealDynamicBody);
    EXPECT_FALSE(s->isRealDynamicBody);
    eng.destroy(a->gameObject());
    steps(1);
    EXPECT_EQ(ClassDynamicObjects::ArrDynamicObjClass, (std::vector<ClassDynamicObjects*>{b}));
    // A component removed on its own also leaves.
    eng.destroy(b);
    steps(1);
    EXPECT_TRUE(ClassDynamicObjects::ArrDynamicObjClass.empty());
}

TEST_F(BodiesTest, SleepAtTheStartOnlyForThoseThatAskForIt) {
    auto* sleeper = body<ClassDynamicObjects>("sleeper", {0, 0}, 0, 1);
    auto* awake = body<ClassDynamicObjects>("awake", {3, 0}, 0, 1);
    awake->isSleepInFirst = false;
    steps(2);
    // Objects with isSleepInFirst off are passed over, which is why only one of the two bodies
    // sleeps.
    ClassDynamicObjects::SetAllToSleep();
    EXPECT_FALSE(sleeper->body->isAwake());
    EXPECT_TRUE(awake->body->isAwake());
    // The height is noted while the body sleeps; if it were still simulated, ten steps of falling
    // would change it.
    const float y = sleeper->gameObject()->position().y;
    steps(10);
    EXPECT_FLOAT_EQ(sleeper->gameObject()->position().y, y) << "a sleeping body stays put";
    ClassDynamicObjects::SetAllWakeUp();
    EXPECT_TRUE(sleeper->body->isAwake()) << "with nothing started, every body wakes";
}

TEST_F(BodiesTest, IgnorWakeUpFromDisasterMatchesOnlyAStartedDisasterOfThatName) {
    // An object stays asleep only if its ignor name is not empty and appears somewhere in the
    // started list.
    struct Row {
        std::string ignor;
        std::vector<std::string> started;
        bool woken;
    };
    const Row rows[] = {
        {"WIND", {"WIND"}, false},
        {"WIND", {"FIRE", "WIND"}, false}, // whichever disaster posted the start
        {"WIND", {"FIRE"}, true},
        {"WIND", {}, true},
        {"", {"WIND", "FIRE"}, true},
        {"", {""}, true}, // an empty name never matches
    };
    for (const Row& r : rows) {
        auto* o = body<ClassDynamicObjects>("o");
        o->ignorWakeUpFromDisaster = r.ignor;
        steps(1);
        // The body is put to sleep by hand, so being awake afterwards can only come from the call
        // under test.
        o->body->sleep();
        ClassDynamicObjects::SetAllWakeUp(r.started);
        EXPECT_EQ(o->body->isAwake(), r.woken) << "\"" << r.ignor << "\"";
        eng.destroy(o->gameObject());
        steps(1);
    }
}

TEST_F(BodiesTest, WindPushesAgainstItsDirectionScaledByMassAndKVeter) {
    struct Row {
        int w;
        float kVeter, mass;
        float vx; // after one step of 0.02 s: -(mass * kVeter * w) / mass * dt
    };
    // In the second row the force is -(2 x 1 x 1) = -2, which over mass 2 for 0.02 s gives -0.02.
    // The expected speeds other than 0 stay above the 0.01 below which a body is snapped to rest.
    const Row rows[] = {{-1, 1, 1, 0.02f}, {1, 1, 2, -0.02f}, {-1, 3, 1, 0.06f}, {0, 1, 1, 0}};
    for (const Row& r : rows) {
        auto* o = body<ClassDynamicObjects>("o");
        o->kVeter = r.kVeter;
        o->gameObject()->getComponent<Rigidbody2D>()->mass = r.mass;
        steps(1);
        ClassIconController::coursVeter = r.w;
        // Set on the object directly, so the row tests the force alone and not the call that
        // starts the wind for all.
        o->isStartVeter = true;
        steps(1);
        EXPECT_NEAR(o->body->velocity.x, r.vx, 1e-5f) << "w " << r.w;
        eng.destroy(o->gameObject());
        steps(1);
    }
}

TEST_F(BodiesTest, WindActsEachStepWhileStartedAndNotOnPausedObjects) {
    auto* o = body<ClassDynamicObjects>("o");
    auto* paused = body<ClassDynamicObjects>("paused", {3, 0});
    steps(1);
    ClassIconController::coursVeter = -1;
    paused->setPauseResumeGame(true);
    // A paused object is marked as well; the pause only keeps the force from being applied in its
    // step.
    ClassDynamicObjects::StartOrStopVeterAll(true);
    EXPECT_TRUE(o->isStartVeter);
    EXPECT_TRUE(paused->isStartVeter);
    steps(2);
    // Two steps add 0.02 each. Nothing slows the body afterwards, so the same value is expected
    // after the wind stops.
    EXPECT_NEAR(o->body->velocity.x, 0.04f, 1e-5f);
    EXPECT_EQ(paused->body->velocity.x, 0);
    ClassDynamicObjects::StartOrStopVeterAll(false);
    EXPECT_FALSE(o->isStartVeter);
    steps(2);
    EXPECT_NEAR(o->body->velocity.x, 0.04f, 1e-5f) << "no force once the wind has stopped";
}
