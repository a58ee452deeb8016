/*
 * Checks each way an egg can be hurt or lost: hits, hail, stings, water, fire, blasts and leaving
 * the screen, and also how wind spins it. Most tests call the egg's handlers directly with a
 * made-up contact, then run a few steps so that its removal can take effect. A death should show
 * up once in the death log and once in the stored count, however many causes meet. Wind and water
 * levels are statics, which the fixture's destructor puts back.
 */
#include <cmath>

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/disasters/ClassBee.h"
#include "tests/game/eggs/EggFixture.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

namespace {
struct EggTest : EggFixture {};

// 21 waits of 0.05 s, each three physics steps long: the fade to the skeleton.
constexpr int kFadeSteps = 21 * 3 + 2;

// Runs until the egg's object is gone; false when it stays.
bool removedWithin(EggFixture& f, Ref<SpyEgg>& e, int maxSteps) {
    // `e` is taken by reference and tested before each step, so the loop stops as soon as the
    // object is gone.
    for (int i = 0; i < maxSteps && e; ++i)
        f.steps(1);
    return !e;
}
} // namespace

TEST_F(EggTest, ForceOfAHitIsWeightedByWhatHits) {
    struct Row {
        const char* tag;
        float speed; // relative speed; base force 10 x speed squared
        bool broken, cracked;
        const char* destoryFromTagObject = "?";
    };
    // Speed 0.5 gives a base of 10 x 0.25 = 2.5, so the 12.5 of stone and rock is a weight of 5;
    // wood and glass weigh 1. The threshold for breaking is 10, and a crack lowers it to 5.
    const Row rows[] = {
        {"Untagged", 1, true, true},      // 10: breaks
        {"Untagged", 0.8f, false, true},  // 6.4: cracks
        {"Untagged", 0.6f, false, false}, // 3.6: nothing
        {"stone", 0.5f, true, true},      // 12.5
        {"rock", 0.5f, true, true},       // 12.5
        {"wood", 0.8f, false, true},      // 6.4
        {"glass", 1, true, true},         // 10
        {"egg", 0.8f, false, true},
        {"ground", 30, false, true}, // never breaks on the ground, however hard
        {"ground", 30, true, true, "ground"},
        {"ship", 0.01f, true, false}, // a ship breaks it by mere contact
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.tag) + " at " + std::to_string(r.speed));
        Ref<SpyEgg> e = egg();
        // The default "?" matches no tag in the table. Naming "ground" here lifts the rule that
        // the ground never breaks an egg.
        e->destoryFromTagObject = r.destoryFromTagObject;
        GameObject* other = thing(r.tag);
        e->onCollisionEnter(contactWith(other, {r.speed, 0}));
        EXPECT_EQ(e->isCrakStart, r.cracked);
        if (r.cracked) {
            EXPECT_FLOAT_EQ(e->impactToDestroy, 5) << "a crack halves the threshold";
            EXPECT_EQ(e->askedCount("eggAnimBol"), 1) << "and hurts";
        }
        EXPECT_EQ(removedWithin(*this, e, 10), r.broken);
        // Every row's egg stands at the origin, so a survivor has to go before the next one is
        // made.
        if (e) eng.destroy(e->gameObject());
        eng.destroy(other);
        steps(1);
    }
}

TEST_F(EggTest, HailCracksFirstAndBreaksTheSecondTime) {
    Ref<SpyEgg> e = egg();
    GameObject* grad = thing("grad");
    // Speed 5 is a base force of 10 x 25 = 250, far above the threshold, and still only cracks the
    // egg.
    e->onCollisionEnter(contactWith(grad, {5, 0}));
    EXPECT_TRUE(e->isCrakStart);
    EXPECT_FALSE(e->isDied);
    steps(20);
    ASSERT_TRUE(e) << "the first stone only cracks, however hard";
    e->onCollisionEnter(contactWith(grad, {3, 0}));
    EXPECT_TRUE(e->isDied);
    EXPECT_TRUE(removedWithin(*this, e, 2));
    EXPECT_EQ(deaths->died.size(), 1u);
    EXPECT_EQ(broken(), 1);
}

TEST_F(EggTest, IgnoredObjectsNeitherBreakNorCrack) {
    Ref<SpyEgg> e = egg();
    GameObject* friendStone = thing("stone");
    // Two separate fields: one keeps the object from breaking the egg, the other from cracking it.
    // Even the slower hit below would break it otherwise: 6.4 x 5 = 32.
    e->ignorForDestroy = friendStone;
    e->ignorForCrack = friendStone;
    e->onCollisionEnter(contactWith(friendStone, {5, 0}));
    e->onCollisionEnter(contactWith(friendStone, {0.8f, 0}));
    steps(10);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->isCrakStart);
}

TEST_F(EggTest, BeeStingsHurtEveryThirdCrackAtHalfAndBreakPastTheCount) {
    Ref<SpyEgg> e = egg();
    GameObject* b = thing("bee");
    auto* bee = b->addComponent<ClassBee>();
    bee->curAim = e->gameObject();
    // At speed 0.01 the base force is 0.001, too little to do anything, so every effect comes from
    // the count of stings.
    auto sting = [&] { e->onCollisionEnter(contactWith(b, {0.01f, 0})); };

    std::vector<int> painAt;
    int crackAt = 0;
    for (int n = 1; n <= 40; ++n) {
        // Counts requests, not moods shown: stings follow every 2 steps, well inside the pause
        // that holds pain back.
        const int before = e->askedCount("eggAnimBol");
        const bool wasCracked = e->isCrakStart;
        sting();
        ASSERT_EQ(e->currentCountBeeTouch, n);
        // The crack asks for pain as well, so its sting is noted apart and does not enter painAt.
        if (!wasCracked && e->isCrakStart)
            crackAt = n;
        else if (e->askedCount("eggAnimBol") > before)
            painAt.push_back(n);
        sting(); // the same step: counted once
        ASSERT_EQ(e->currentCountBeeTouch, n) << "two contacts within 2 steps count once";
        // Two steps must pass before another contact counts as a new sting.
        steps(2);
    }
    EXPECT_EQ(crackAt, 20);
    std::vector<int> every3;
    for (int n = 3; n <= 39; n += 3)
        if (n != 20) every3.push_back(n);
    EXPECT_EQ(painAt, every3);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->isDied) << "40 stings survived";
    sting();
    EXPECT_TRUE(e->isDied) << "sting 41 breaks it";

    // A bee flying at another egg does not count, unless the egg is told to count it.
    Ref<SpyEgg> other = egg({3, 0});
    // The bee's aim decides, not the touch: this contact is the same as those that counted above.
    bee->curAim = thing("someEgg");
    other->onCollisionEnter(contactWith(b, {0.01f, 0}));
    EXPECT_EQ(other->currentCountBeeTouch, 0);
    steps(2);
    other->isConsiderIfNotBeeAim = true;
    other->onCollisionEnter(contactWith(b, {0.01f, 0}));
    EXPECT_EQ(other->currentCountBeeTouch, 1);
    steps(2);
    // With no aim the bee counts for nothing, even though isConsiderIfNotBeeAim is still set and
    // the hit has a base force of 250.
    bee->curAim.reset();
    other->onCollisionEnter(contactWith(b, {5, 0}));
    EXPECT_EQ(other->currentCountBeeTouch, 1) << "a bee flying home stings no one";
    EXPECT_FALSE(other->isCrakStart) << "nor does its hit crack";
}

TEST_F(EggTest, DrownsOnlyByTheNetCountUnderWaterDeeperThanTheMargin) {
    struct Row {
        float depth;       // water surface above the egg's centre
        float liveInWater; // steps
        // Steps under water raise the count and steps above it lower it: 100 - 30 + 99 = 169
        // survives, 100 - 30 + 100 = 170 drowns.
        int inSteps, outSteps, inAgain;
        bool drowns;
    };
    const Row rows[] = {
        {0.2f, 170, 300, 0, 0, false},     // exactly the margin: dry
        {0.21f, 170, 169, 0, 0, false},    // one short
        {0.21f, 170, 100, 30, 99, false},  // net 169
        {0.21f, 170, 100, 30, 100, true},  // net 170
        {0.21f, 170.5f, 400, 0, 0, false}, // never equal to a step count
        {0.21f, 200, 170, 0, 0, true},     // the old default is read as 170
    };
    ClassWaterDisaster::IsWaterInAction = true;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.depth) + " / " + std::to_string(r.liveInWater) + " / " +
                     std::to_string(r.inAgain));
        // Built by hand instead of with egg(), which would run steps before liveInWater and the
        // skeleton are set.
        auto* o = eng.createObject("egg");
        o->setTag("egg");
        o->addComponent<engine::CircleCollider2D>();
        o->addComponent<engine::Rigidbody2D>()->gravityScale = 0;
        auto* e = o->addComponent<SpyEgg>();
        e->liveInWater = r.liveInWater;
        auto* skelet = eng.createObject("tSkelet", o)->addComponent<engine::SpriteRenderer>();
        e->tSkelet = skelet->gameObject();
        ClassWaterDisaster::curUpYWater = r.depth;
        steps(1);
        ASSERT_FALSE(skelet->enabled()) << "hidden while the egg lives";
        // One less, because the step above was already spent under water.
        steps(r.inSteps - 1);
        // The egg's centre is at 0, so a surface at -5 leaves it dry.
        ClassWaterDisaster::curUpYWater = -5;
        steps(r.outSteps);
        ClassWaterDisaster::curUpYWater = r.depth;
        steps(r.inAgain);
        EXPECT_EQ(e->isStartDie, r.drowns);
        EXPECT_EQ(skelet->enabled(), r.drowns);
        if (r.drowns) {
            EXPECT_EQ(skelet->color.r, 1) << "a drowned skeleton keeps its colours";
            EXPECT_TRUE(deaths->died.empty()) << "reported at the end of the fade";
            steps(kFadeSteps);
            EXPECT_EQ(deaths->died.size(), 1u);
            EXPECT_TRUE(e->isDied);
            // Emptied so that the next drowning row can again expect no report before its fade.
            deaths->died.clear();
        }
        eng.destroy(o);
        steps(1);
    }
}

TEST_F(EggTest, FlameTicksHurtAndBurnToDeathAtZero) {
    Ref<SpyEgg> e = egg();
    e->isAllowDestroyFromFire = false; // an egg burns whatever this says
    // The counter starts at 100, so 99 ticks leave 1 and the next one sets the egg alight.
    for (int i = 0; i < 99; ++i)
        e->onFire(nullptr);
    EXPECT_EQ(e->timeInFire2, 1);
    EXPECT_FALSE(e->isFireing);
    // 90 down to 10 in tens makes 9 requests.
    EXPECT_GE(e->askedCount("eggAnimBol"), 9) << "pain asked at 90, 80, ... 10";
    e->onFire(nullptr);
    EXPECT_TRUE(e->isFireing);
    EXPECT_TRUE(e->isStartDie);

    // Paused, a flame does nothing.
    Ref<SpyEgg> paused = egg({3, 0});
    paused->isPause = true;
    paused->onFire(nullptr);
    EXPECT_EQ(paused->timeInFire2, 100);
}

TEST_F(EggTest, FireBlastBurnsOnceAndTheSkeletonIsReportedOnce) {
    Ref<SpyEgg> e = egg();
    e->isAllowDestroyFromFire = false;
    e->onFireBlow(nullptr);
    EXPECT_TRUE(e->isFireing);
    // A second blast and the heat reach an egg already burning and must add neither a death nor a
    // broken egg to the counts.
    e->onFireBlow(nullptr);
    e->startDestroyFromFire(); // the heat of wood as well
    steps(kFadeSteps);
    ASSERT_TRUE(e) << "a burnt egg stays as its skeleton";
    EXPECT_EQ(deaths->died.size(), 1u);
    EXPECT_EQ(broken(), 1);
    EXPECT_FALSE(e->isAllowDestroyFromCollision);
    // Leaving the screen later removes the skeleton without a second report.
    e->actionIfOutOfScreen();
    EXPECT_TRUE(removedWithin(*this, e, 2));
    EXPECT_EQ(deaths->died.size(), 1u);
    EXPECT_EQ(broken(), 1);
}

TEST_F(EggTest, BlastBreaksOnlyWhenAllowed) {
    for (bool allowed : {true, false}) {
        Ref<SpyEgg> e = egg();
        e->isAllowDestroyFromBlow = allowed;
        // The blast is to the left of the egg, so a surviving egg is pushed to the right.
        e->onBlow({-1, 0, 0});
        steps(1);
        EXPECT_EQ(!e, allowed);
        if (e) {
            EXPECT_GT(e->body->velocity.x, 0) << "pushed all the same";
            eng.destroy(e->gameObject());
        }
        steps(1);
    }
}

TEST_F(EggTest, WindSpinsTheEggWithinItsBand) {
    struct Row {
        float omega;
        int wind;
        float after;
    };
    // A slow spin (0 or 119) becomes 162.5 in the wind's direction, 150 is left as it is, and one
    // beyond 230 is set to 230, also with the wind's sign: 300 in wind -1 becomes -230.
    const Row rows[] = {
        {0, 1, 162.5f}, {-119, -1, -162.5f}, {150, 1, 150}, {300, -1, -230}, {-231, 1, 230}};
    for (const Row& r : rows) {
        Ref<SpyEgg> e = egg();
        ClassIconController::coursVeter = r.wind;
        e->body->angularVelocity = r.omega;
        e->effectFromVeter();
        EXPECT_FLOAT_EQ(e->body->angularVelocity, r.after) << r.omega << " with wind " << r.wind;
        e->isOnlyStandartReactOnVeter = true;
        e->body->angularVelocity = 0;
        e->effectFromVeter();
        EXPECT_EQ(e->body->angularVelocity, 0) << "only pushed";
        eng.destroy(e->gameObject());
        steps(1);
    }
    Ref<SpyEgg> perem = egg();
    // Added after the egg has run its first steps, and still noticed.
    eng.createObject("perem", perem->gameObject());
    ClassIconController::coursVeter = 1;
    perem->effectFromVeter();
    EXPECT_EQ(perem->body->angularVelocity, 0) << "a child \"perem\" keeps the wind off";
}

TEST_F(EggTest, OffTheScreenItIsRemovedAndReportedOnce) {
    Ref<SpyEgg> e = egg();
    e->actionIfOutOfScreen();
    // The second call comes before the egg is removed and must not report it again.
    e->actionIfOutOfScreen();
    EXPECT_TRUE(removedWithin(*this, e, 2));
    EXPECT_EQ(deaths->died.size(), 1u);
    EXPECT_EQ(broken(), 1);
    // At least 1 rather than exactly 1, since this static may still hold eggs broken in earlier
    // tests.
    EXPECT_EQ(Egg::CountBrokenForAchi >= 1, true);
    EXPECT_TRUE(Egg::ArrEggsObjClass.empty());
}
