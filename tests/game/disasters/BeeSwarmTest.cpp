// The bee swarm in a running level: the hive on selection, the bees at the pressed egg, the
// turn to the nearest living egg, the way home on the icon, drowning, and the nearest-egg rule.
#include <cmath>

#include "tests/game/disasters/SignedIn.h"
#include "tests/scenarios/LevelRig.h"

#include "engine/content/Instantiate.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "game/disasters/ClassBee.h"
#include "game/disasters/ClassIconBeeDisaster.h"
#include "game/disasters/ClassUley.h"
#include "game/services/ClassAchievements.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Runs level 4 with a bee icon added by the test, so each case drives the swarm through taps on
// that icon and on the level's eggs.
struct BeeSwarm : scenario::LevelRig {
    // A spent icon leaves the bar: `icon` is read only while `iconObj` lives.
    ClassIconBeeDisaster* icon = nullptr;
    engine::Ref<GameObject> iconObj;
    // The object is tested first because `icon` is a raw pointer that dangles once the object is
    // destroyed. The result is false before the start as well as after the end.
    bool running() const { return iconObj && icon->isStarted; }

    void SetUp() override {
        loadNow(4);
        GameObject* o = engine::instantiate("icons/iconBees", {-5, 3, 0});
        icon = o->getComponent<ClassIconBeeDisaster>();
        iconObj = o;
        frames(30);
        // The achievement check in the sting test needs a signed-in player.
        ASSERT_TRUE(signInToLocalService(*this));
    }
    // Searched anew on each call, so bees already destroyed are not in the list.
    std::vector<ClassBee*> bees() { return eng.findObjectsOfType<ClassBee>(); }
};

} // namespace

TEST_F(BeeSwarm, TheHiveComesOnSelectionAndLeavesWhenUnselected) {
    ASSERT_TRUE(icon);
    tap(iconObj->position());
    ASSERT_TRUE(icon->isActivate);
    ASSERT_TRUE(icon->curUley);
    EXPECT_EQ(bees().size(), 10u);
    tap(iconObj->position()); // unselect before any egg
    EXPECT_FALSE(icon->isActivate);
    // Unselecting does not remove the bees at once; the wait covers their way out and the hive's
    // removal.
    ASSERT_TRUE(until([&] { return bees().empty() && !icon->curUley; }, 400));
    EXPECT_FALSE(icon->isUleyCreated);
    EXPECT_TRUE(icon->isOpen) << "never started: the icon can be used again";
    tap(iconObj->position());
    EXPECT_TRUE(icon->curUley) << "a new hive";
}

TEST_F(BeeSwarm, BeesStingThePressedEggThenTurnToTheOther) {
    Egg* a = egg("EggA");
    Egg* b = egg("EggB");
    ASSERT_TRUE(a && b);
    tap(iconObj->position());
    frames(30);
    tap(a->gameObject()->position());
    ASSERT_TRUE(icon->isStarted);
    EXPECT_EQ(icon->startTimer, 17);
    EXPECT_TRUE(achievementMade(ClassAchievements::USE_SWARM));
    for (ClassBee* bee : bees())
        EXPECT_EQ(bee->curAim.get(), a->gameObject());
    // The count is what an egg has left to take, so 3 makes both eggs break within the waits. The
    // countdown test sets 100000 to get the opposite.
    a->countBeeTouch = 3;
    b->countBeeTouch = 3;
    // The egg's object may be destroyed during the wait; the reference is checked before the raw
    // pointer `a` is read.
    engine::Ref<GameObject> ga(a->gameObject());
    ASSERT_TRUE(until([&] { return !ga || a->isDied; }, 600)) << "stings break the egg";
    // Gives the icon time to notice the dead egg and pass the new target to its bees.
    frames(2);
    EXPECT_EQ(icon->curAimEgg.get(), b->gameObject());
    for (ClassBee* bee : bees())
        EXPECT_EQ(bee->curAim.get(), b->gameObject());
    ASSERT_TRUE(until([&] { return !running(); }, 900)) << "the last egg ends the swarm";
    EXPECT_TRUE(bees().empty()) << "over only once the hive is empty";
}

// Each frame every bee faces where it flies, and turning the bees does not write their bodies
// before every physics step.
TEST_F(BeeSwarm, BeesFaceTheirTargetWithoutTheirBodiesWrittenEachStep) {
    tap(iconObj->position());
    frames(30);
    tap(egg("EggA")->gameObject()->position());
    frames(100); // the hive, whose moves carry the bees, has slid into place
    auto& phys = engine::Physics2D::of(eng);
    const uint64_t syncs = phys.transformSyncCount();
    for (int f = 0; f < 30; ++f) {
        frames(1);
        ASSERT_FALSE(bees().empty());
        for (ClassBee* bee : bees()) {
            const engine::Vec2 d = bee->target.xy() - bee->gameObject()->position().xy();
            const float want = std::atan2(d.y, d.x) * 57.29578f + 90;
            EXPECT_NEAR(std::remainder(bee->gameObject()->rotation() - want, 360.0f), 0, 0.05f)
                << bee->gameObject()->name() << " in frame " << f;
        }
    }
    // Ten bees over 25 steps were 250 writes when each turn was a move of the body.
    EXPECT_LT(phys.transformSyncCount() - syncs, 25u);
}

TEST_F(BeeSwarm, ThePressedIconCallsTheBeesHome) {
    tap(iconObj->position());
    frames(30);
    tap(egg("EggA")->gameObject()->position());
    frames(20);
    tap(iconObj->position());
    // Two flags end at different times: isActivate drops with the tap, isStarted only when the
    // swarm is gone.
    EXPECT_FALSE(icon->isActivate);
    for (ClassBee* bee : bees())
        EXPECT_FALSE(bee->curAim);
    EXPECT_TRUE(icon->isStarted) << "running until the last bee is gone";
    ASSERT_TRUE(until([&] { return !running(); }, 400));
    EXPECT_TRUE(bees().empty());
    EXPECT_FALSE(egg("EggA")->isDied);
}

TEST_F(BeeSwarm, TheCountdownEndsTheSwarm) {
    tap(iconObj->position());
    frames(30);
    // Keeps the egg from breaking, so only the countdown can end the swarm.
    egg("EggA")->countBeeTouch = 100000;
    tap(egg("EggA")->gameObject()->position());
    const uint64_t s0 = steps();
    ASSERT_TRUE(until([&] { return !icon->isActivate; }, 1200));
    // s0 is read after the tap's frames, a few steps after the start.
    EXPECT_NEAR(static_cast<double>(steps() - s0), 306 - 5, 2);
    ASSERT_TRUE(until([&] { return !running(); }, 400));
}

TEST_F(BeeSwarm, NearestLivingEggSkipsTheDead) {
    Egg* a = egg("EggA");
    Egg* b = egg("EggB");
    // The search starts from egg A's own position, so A wins at distance zero while it counts as
    // living. Any other answer below shows that A was skipped.
    EXPECT_EQ(icon->getNeastEgg(a->gameObject()->position()), a->gameObject());
    a->isDied = true;
    EXPECT_EQ(icon->getNeastEgg(a->gameObject()->position()), b->gameObject());
    // An egg that has started to die is skipped like a dead one; with both eggs out the result is
    // null.
    b->isStartDie = true;
    EXPECT_EQ(icon->getNeastEgg(a->gameObject()->position()), nullptr);
    b->isEpidemAction = true;
    EXPECT_EQ(icon->getNeastEgg(a->gameObject()->position()), b->gameObject())
        << "dying of the epidemic still counts";
}

TEST_F(BeeSwarm, ABeeDrownsAfterItsTimeInWaterAndIgnoresOrders) {
    // The flood's own water carries the tag the bees look for.
    GameObject* flood = engine::instantiate("world/water", {0, -30, 0});
    ASSERT_NE(flood, nullptr);
    EXPECT_TRUE(flood->compareTag("water")) << "bees would never drown in the flood";
    eng.destroy(flood);
    GameObject* water = eng.createObject("water");
    water->setTag("water");
    water->setPosition({0, 0, 0});
    auto* c = water->addComponent<engine::BoxCollider2D>();
    c->size = {20, 20};
    c->isTrigger = true;
    tap(iconObj->position());
    ClassBee* bee = bees().at(0);
    bee->timeLiveInWater = 5;
    engine::Ref<ClassBee> ref(bee);
    bee->gameObject()->setPosition({0, 0, 0});
    ASSERT_TRUE(until([&] { return ref && ref->isDrowned(); }, 60));
    EXPECT_FALSE(ref->isStartFly);
    ref->startFlyToAim(egg("EggA")->gameObject());
    EXPECT_FALSE(ref->curAim) << "a drowned bee ignores orders";
    ASSERT_TRUE(until([&] { return !ref; }, 400)) << "fades away";
}

TEST_F(BeeSwarm, ABurntBeeTurnsBlackAndBreaks) {
    tap(iconObj->position());
    engine::Ref<ClassBee> bee(bees().at(0));
    bee->startDestroyFromFire();
    // The bee may burn and break up between two looks, so a vanished bee passes here and in the
    // next check, which must not read it.
    ASSERT_TRUE(until([&] { return !bee || bee->isInFire; }, 120));
    // A zero x means the pieces get no sideways push.
    EXPECT_TRUE(!bee || bee->getImpForOskoloks().x == 0) << "burnt pieces drop";
    ASSERT_TRUE(until([&] { return !bee; }, 120));
}
