/*
 * Checks the ways a destructible object comes to harm: contact force, flames, the heat of burning
 * wood, a blast, a linked object or a message. Most of them lead to isDestroyStart and then to
 * breaking, which clears isLive at once, while the object itself leaves the scene in a later step.
 * A weaker contact cracks it, and with a crack picture that halves the force needed later.
 * Contacts are made up and handed straight to the collision callbacks, so the numbers don't depend
 * on the solver. The remaining tests cover physics settings, fragment directions and tuning by
 * field name.
 */
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/Fields.h"
#include "game/world/ClassOskolkiMasloAll.h"
#include "tests/game/world/WorldFixture.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

namespace {

struct DestroyTest : WorldFixture {
    GameObject* other = nullptr;
    // The partner object of the made-up contacts; its tag and identity matter to some of the
    // tests.
    void SetUp() override { other = eng.createObject("other"); }

    // A destructible box past its grace steps, thresholds 10 and 2.5.
    ClassDestroyObjects* target(float timeWaitDestroy = 0, const char* picCrak = "") {
        // The settings are written before the twenty steps, so they are in place by the time
        // contacts begin to count. With the default wait of 0, a destroying hit breaks the object
        // inside the call itself.
        auto* d = body<ClassDestroyObjects>("target");
        d->impactToDestroy = 10;
        d->impactToCrack = 2.5f;
        d->timeWaitDestroy = timeWaitDestroy;
        d->picCrak.path = picCrak;
        steps(20);
        return d;
    }
    void hit(ClassDestroyObjects* d, Vec2 relativeVelocity) {
        d->onCollisionEnter(contactWith(other, relativeVelocity));
    }
};

} // namespace

TEST_F(DestroyTest, ForceAtEachThresholdDestroysOrCracks) {
    struct Row {
        Vec2 speed; // force = 10 * squared length
        bool destroyed, cracked;
    };
    // The near misses work out as 10 x 0.49 x 0.49 = 2.401, under the crack threshold of 2.5, and
    // 10 x 0.99 x 0.99 = 9.801, under the 10 that destroys.
    const Row rows[] = {
        {{1, 0}, true, true},       // 10: exactly impactToDestroy
        {{0.6f, 0.8f}, true, true}, // the length counts, not one axis
        {{0.5f, 0}, false, true},   // 2.5: exactly impactToCrack
        {{0.49f, 0}, false, false}, // just below
        {{0, -0.99f}, false, true}, // below destroy, above crack
    };
    for (const Row& r : rows) {
        // A Ref is needed because rows that destroy lose their object in the step below.
        Ref<ClassDestroyObjects> d = target();
        hit(d.get(), r.speed);
        EXPECT_EQ(d->isDestroyStart, r.destroyed) << r.speed.x << "," << r.speed.y;
        EXPECT_EQ(!d->isLive, r.destroyed);
        // A force that destroys also exceeds the crack threshold, but without a wait the object
        // breaks without being marked as cracked.
        EXPECT_EQ(d->isCrakStart, r.cracked && !r.destroyed);
        steps(1);
        EXPECT_EQ(!d, r.destroyed) << "a broken object is removed in its next frame step";
        if (d) eng.destroy(d->gameObject());
        steps(1);
    }
}

TEST_F(DestroyTest, ContactsBeforeTheTwentiethPhysicsStepAreIgnored) {
    auto* d = body<ClassDestroyObjects>("target");
    d->impactToDestroy = 10;
    d->timeWaitDestroy = 0;
    steps(19);
    // The force is 250, far above the threshold of 10, so only the step count can hold it back.
    hit(d, {5, 0});
    EXPECT_FALSE(d->isDestroyStart);
    EXPECT_EQ(d->timeInLive, 19);
    steps(1);
    EXPECT_TRUE(d->isAlowFirstDetectDamage);
    d->onCollisionStay(contactWith(other, {5, 0}));
    EXPECT_TRUE(d->isDestroyStart) << "a lasting contact is examined too";
}

TEST_F(DestroyTest, NoDamageWhenContactsAreOffOrImpactToDestroyIsZero) {
    auto* off = target();
    off->isAllowDestroyFromCollision = false;
    hit(off, {5, 0});
    EXPECT_FALSE(off->isDestroyStart);

    auto* zero = target();
    // Zero switches contact damage off altogether: the object and tag rules are armed here and
    // still do nothing, and a force of 250 doesn't even crack it.
    zero->impactToDestroy = 0;
    zero->destroyFromObject = other;
    other->setTag("stone");
    zero->destoryFromTagObject = "stone";
    hit(zero, {5, 0});
    EXPECT_FALSE(zero->isDestroyStart) << "not even by its destroyFromObject or tag";
    EXPECT_FALSE(zero->isCrakStart);
}

TEST_F(DestroyTest, DestroyFromObjectOrTagBreaksByMereContact) {
    auto* byObject = target();
    // With a huge threshold and a relative speed of zero, force can't be the cause, so only who
    // the other object is can break the target.
    byObject->impactToDestroy = 99999;
    byObject->destroyFromObject = other;
    hit(byObject, {0, 0});
    EXPECT_TRUE(byObject->isDestroyStart);

    auto* byTag = target();
    byTag->impactToDestroy = 99999;
    byTag->destoryFromTagObject = "ship";
    hit(byTag, {0, 0});
    EXPECT_FALSE(byTag->isDestroyStart) << "the other object is not tagged \"ship\" yet";
    other->setTag("ship");
    hit(byTag, {0, 0});
    EXPECT_TRUE(byTag->isDestroyStart);
}

TEST_F(DestroyTest, CrackWithPictureHalvesTheThresholdAfterASecondOfImmunity) {
    auto* d = target(0, "planks/crack");
    hit(d, {0.5f, 0});
    EXPECT_TRUE(d->isCrakStart);
    EXPECT_TRUE(d->isWaitAfterCrack);
    // The crack halves the threshold, 10 to 5, right away, although contacts are ignored until the
    // second has passed.
    EXPECT_FLOAT_EQ(d->impactToDestroy, 5);
    hit(d, {3, 0});
    EXPECT_FALSE(d->isDestroyStart) << "a strong contact within the second does nothing";
    // At 0.02 s a step, 45 steps make 0.9 s; the six steps after the next hit bring it to 1.02 s.
    steps(45);
    hit(d, {3, 0});
    EXPECT_FALSE(d->isDestroyStart) << "0.9 s after the crack";
    steps(6);
    EXPECT_FALSE(d->isWaitAfterCrack);
    // The squared length is 0.25 + 0.2401 = 0.4901, a force of 4.901. The next hit has 0.25 + 0.25
    // and reaches exactly 5.
    hit(d, {0.5f, 0.49f});
    EXPECT_FALSE(d->isDestroyStart) << "just below half the old threshold";
    hit(d, {0.5f, 0.5f});
    EXPECT_TRUE(d->isDestroyStart) << "force 5: half the old threshold";
}

TEST_F(DestroyTest, CrackWithoutPictureOnlyMarksTheObject) {
    auto* d = target();
    hit(d, {0.5f, 0});
    EXPECT_TRUE(d->isCrakStart);
    EXPECT_FALSE(d->isWaitAfterCrack);
    EXPECT_FLOAT_EQ(d->impactToDestroy, 10);
    // The force is 8.1. It would break an object whose threshold had been halved to 5, so this
    // also shows that the threshold stayed at 10.
    hit(d, {0.9f, 0});
    EXPECT_FALSE(d->isDestroyStart) << "a later medium contact does nothing";
    hit(d, {1, 0});
    EXPECT_TRUE(d->isDestroyStart) << "a destroying one still counts at once";
}

TEST_F(DestroyTest, TimeWaitDestroyZeroBreaksInTheSameStepOtherwiseItWaitsCracked) {
    auto* now = target(0, "planks/crack");
    // The force is 40, enough to destroy; the crack picture is set to show that the direct route
    // doesn't use it.
    hit(now, {2, 0});
    EXPECT_FALSE(now->isLive);
    EXPECT_FALSE(now->isCrakStart) << "no crack on the way";

    Ref<ClassDestroyObjects> later = target(0.1f, "planks/crack");
    hit(later.get(), {2, 0});
    EXPECT_TRUE(later->isLive);
    EXPECT_TRUE(later->isStartDestroyFromCollision);
    EXPECT_TRUE(later->isCrakStart) << "the crack shows while it waits";
    EXPECT_FLOAT_EQ(later->impactToDestroy, 5);
    // A second contact during the wait must neither restart the delay nor shorten it.
    hit(later.get(), {9, 0});
    steps(4);
    EXPECT_TRUE(later->isLive) << "0.08 s: still waiting, the second hit changed nothing";
    // Six steps in all are 0.12 s, just past the 0.1 s wait.
    steps(2);
    // The object has to be still present for isLive to be read: breaking comes first and removal
    // later.
    ASSERT_TRUE(later);
    EXPECT_FALSE(later->isLive) << "broken 0.1 s after the destroying contact";
}

TEST_F(DestroyTest, FireTicksDestroyAtExactlyZero) {
    struct Row {
        int timeInFire2, ticks;
        bool allowFire, destroyed;
        int left;
    };
    // Only arriving at exactly 0 destroys, so 3 needs three ticks and a counter that starts at 0
    // has already missed it. With fire not allowed the ticks are still counted, but reaching 0 has
    // no effect.
    const Row rows[] = {
        {3, 2, true, false, 1},  {3, 3, true, true, 0}, {3, 3, false, false, 0},
        {0, 1, true, false, -1}, // from 0 straight to -1: never destroyed by flame
        {0, 5, true, false, -5},
    };
    for (const Row& r : rows) {
        auto* d = target();
        d->timeInFire2 = r.timeInFire2;
        d->isAllowDestroyFromFire = r.allowFire;
        // No step runs between the ticks and the checks, so the raw pointer stays valid even for a
        // target that has just broken.
        for (int i = 0; i < r.ticks; ++i)
            d->onFire(nullptr);
        EXPECT_EQ(d->isDestroyStart, r.destroyed) << r.timeInFire2 << " after " << r.ticks;
        EXPECT_EQ(d->isFireing, r.destroyed);
        EXPECT_EQ(d->timeInFire2, r.left);
        d->onFire(nullptr);
        EXPECT_EQ(d->timeInFire2, r.destroyed ? r.left : r.left - 1)
            << "once destruction has begun, flames change nothing";
    }
}

namespace {
// Marks its target as standing in the heat of burning wood on every other physics step, and
// keeps what the fire did (the target is gone by the time the test looks).
class Heater : public engine::Component {
public:
    Ref<ClassDestroyObjects> target;
    int step = 0, marks = 0;
    // Stays at -1 until fire destruction starts, which tells "not yet" apart from a real count.
    int marksAtFire = -1;
    bool fireingAfter = false;
    void fixedUpdate() override {
        // The test of target comes first, so the step count stands still once the target is gone.
        if (target && ++step % 2 == 0) {
            target->isStayInFireWoodTrigger = true;
            ++marks;
        }
    }
};
class FireProbe : public ClassDestroyObjects {
public:
    Heater* heater = nullptr;
    void startDestroyFromFire() override {
        // The count is stored in the heater, which outlives the target, and before the base call,
        // which starts the destruction.
        heater->marksAtFire = heater->marks;
        ClassDestroyObjects::startDestroyFromFire();
        heater->fireingAfter = isFireing && isDestroyStart;
    }
};
} // namespace

TEST_F(DestroyTest, HeatOfBurningWoodDestroysInTheNinetyFirstStepCountedNotConsecutive) {
    // The checks rely on the heater's step running ahead of the target's within a physics step, so
    // that a mark is counted and cleared in the step that set it.
    auto* heater = eng.createObject("heater")->addComponent<Heater>();
    FireProbe* d = body<FireProbe>("target");
    d->impactToDestroy = 10;
    d->heater = heater;
    heater->target = d;
    // Marks come on every second step, so 90 of them take 180 steps. The next step is an unmarked
    // one, and the step after it brings mark 91.
    while (heater->marks < 90)
        steps(1);
    EXPECT_EQ(d->timeStayInFireWoodTrigger, 90);
    EXPECT_EQ(heater->marksAtFire, -1);
    EXPECT_FALSE(d->isStayInFireWoodTrigger) << "the object's own step clears the mark";
    steps(1);
    EXPECT_EQ(heater->marksAtFire, -1) << "a step outside the heat counts nothing";
    steps(1);
    EXPECT_EQ(heater->marksAtFire, 91);
    EXPECT_TRUE(heater->fireingAfter);
    EXPECT_FALSE(heater->target) << "broken and removed";
}

TEST_F(DestroyTest, BlastPushesThenDestroysUnlessNotAllowed) {
    auto* d = target();
    // One unit from a blast at the origin, so the push gives a speed of 1 x 5 = 5; a second
    // accepted push would make it 10.
    d->gameObject()->setPosition({1, 0, 0});
    steps(1);
    d->onBlow(Vec3(0, 0, 0), 1);
    EXPECT_TRUE(d->isDestroyStart);
    EXPECT_FALSE(d->isLive);
    EXPECT_NEAR(d->body->velocity.x, 5, 1e-4f);
    d->onBlow(Vec3(0, 0, 0), 1);
    EXPECT_NEAR(d->body->velocity.x, 5, 1e-4f) << "a broken object is not pushed again";

    auto* unpushed = target();
    unpushed->isAllowImpFromBlow = false;
    // The blast is one unit to the left and would give a speed of 5 if pushes were allowed.
    unpushed->onBlow(Vec3(-1, 0, 0), 1);
    EXPECT_TRUE(unpushed->isDestroyStart) << "not pushed, still broken by the blast";
    EXPECT_EQ(unpushed->body->velocity.x, 0);

    // Being pushed and being destroyed are separate permissions; with both off the blast leaves no
    // trace.
    auto* kept = target();
    kept->isAllowDestroyFromBlow = false;
    kept->isAllowImpFromBlow = false;
    kept->onBlow(Vec3(-1, 0, 0), 1);
    EXPECT_FALSE(kept->isDestroyStart);
    EXPECT_EQ(kept->body->velocity.x, 0);
}

TEST_F(DestroyTest, LinkedObjectsAreHiddenOrBrokenAlongTheChain) {
    auto* a = target();
    auto* hidden = target();
    // The linked object has not set isDestroyWithObjectWithOskolok, and that decides between being
    // hidden and being broken itself.
    a->destroyWithObject = hidden->gameObject();
    a->createOskoloks();
    EXPECT_FALSE(hidden->gameObject()->activeSelf()) << "taken along without fragments: hidden";
    EXPECT_TRUE(hidden->isLive);
    EXPECT_TRUE(a->isDestroyWithObjHeppened);
    // The link is dropped once followed, and a flag records that it was.
    EXPECT_FALSE(a->destroyWithObject);

    auto* b = target();
    auto* c = target();
    auto* e = target();
    // The chain runs from b to c to e and back to b. It must stop at an object already being
    // destroyed, or the ring would be followed without end.
    b->destroyWithObject = c->gameObject();
    c->isDestroyWithObjectWithOskolok = true;
    c->destroyWithObject = e->gameObject();
    e->isDestroyWithObjectWithOskolok = true;
    e->destroyWithObject = b->gameObject(); // a ring ends where it began
    b->createOskoloks();
    EXPECT_FALSE(c->isLive);
    EXPECT_FALSE(e->isLive);
    EXPECT_TRUE(b->isDestroyStart);
}

TEST_F(DestroyTest, MissingDestroyWithObjectDoesNothingFurther) {
    auto* a = target();
    auto* gone = target();
    a->destroyWithObject = gone->gameObject();
    eng.destroy(gone->gameObject());
    // After this step the link no longer refers to a living object, so breaking has to treat it as
    // if none were set.
    steps(1);
    a->createOskoloks();
    EXPECT_FALSE(a->isLive);
    EXPECT_FALSE(a->isDestroyWithObjHeppened);
}

TEST_F(DestroyTest, MiddleOfTheBlastArrivesByName) {
    auto* d = target();
    // The message is matched by its string, and it works even though no destruction had begun and
    // no blast was placed.
    d->gameObject()->sendMessage("OnMiddleAnimation");
    EXPECT_TRUE(d->isDestroyStart);
    EXPECT_FALSE(d->isLive);
}

TEST_F(DestroyTest, OwnPhysicParamSetsThresholdsAndAPrivateMaterial) {
    auto shared = std::make_shared<engine::PhysicsMaterial2D>();
    shared->friction = 0.3f;
    auto* d = body<ClassDestroyObjects>("d");
    auto* neighbour = body<ClassDestroyObjects>("neighbour", {3, 0});
    auto* box = d->gameObject()->getComponent<engine::BoxCollider2D>();
    // Both boxes share one material, so a change written into it directly would reach the
    // neighbour too.
    box->sharedMaterial = shared;
    neighbour->gameObject()->getComponent<engine::BoxCollider2D>()->sharedMaterial = shared;
    d->ownFriction = 0.9f;
    // The crack threshold comes first and the destroy threshold second. The friction goes into a
    // material of the object's own.
    d->createOwnPhysicParam(4, 8);
    EXPECT_EQ(d->impactToCrack, 4);
    EXPECT_EQ(d->impactToDestroy, 8);
    EXPECT_FLOAT_EQ(box->material().friction, 0.9f);
    EXPECT_FLOAT_EQ(box->material().bounciness, 0) << "bounciness 0 keeps the material's";
    EXPECT_FLOAT_EQ(shared->friction, 0.3f) << "others sharing the material keep theirs";

    // This object left ownFriction untouched, so its box keeps the shared 0.3 while the thresholds
    // are still passed in.
    neighbour->createOwnPhysicParam(1, 2);
    EXPECT_FLOAT_EQ(
        neighbour->gameObject()->getComponent<engine::BoxCollider2D>()->material().friction, 0.3f);
}

TEST_F(DestroyTest, FanOfFragmentDirectionsStartsInTheMiddle) {
    const int n = 5;
    // Neighbouring directions are pi / 5 apart, or 36 degrees, beginning at 3.2 rad.
    auto theta = [&](int k) { return k * 2 * std::numbers::pi / (2.0 * n) + 3.2; };
    // Child i takes angle (i + 2) mod 5: it begins at the middle of the fan, runs to its end and
    // wraps round to the start.
    const int order[] = {2, 3, 4, 0, 1};
    const auto dirs = ClassOskolkiMasloAll::directions(n);
    ASSERT_EQ(dirs.size(), 5u);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(dirs[i].x, 5 * std::cos(theta(order[i])), 1e-5) << "child " << i;
        EXPECT_NEAR(dirs[i].y, -5 * std::sin(theta(order[i])), 1e-5) << "child " << i;
    }
    // theta(0) = 3.2 rad points left and a little up; the fan runs over the upper half plane.
    EXPECT_LT(dirs[3].x, -4.9f);
    // The angles run from 3.2 to about 5.71 rad, where the sine is negative, and the minus sign in
    // y turns that upwards.
    for (auto v : dirs)
        EXPECT_GT(v.y, 0);
    // No children means no directions, and the angle step, which divides by the count, is not
    // needed.
    EXPECT_TRUE(ClassOskolkiMasloAll::directions(0).empty());
}

TEST_F(DestroyTest, FieldsAreTunableByName) {
    auto* d = body<ClassDestroyObjects>("d");
    auto& reg = engine::ComponentRegistry::global();
    // setField answers with an empty string on success and with an error text otherwise.
    EXPECT_EQ(reg.setField(*d, "timeDestroyFromFire", engine::FieldValue(45)), "");
    EXPECT_EQ(reg.setField(*d, "impactToCrack", engine::FieldValue(3.5f)), "");
    EXPECT_EQ(reg.setField(*d, "ignorWakeUpFromDisaster", engine::FieldValue(std::string("WIND"))),
              "");
    // A link to another object can be set by name as well, from a plain GameObject pointer.
    EXPECT_EQ(reg.setField(*d, "destroyWithObject", engine::FieldValue(other)), "");
    EXPECT_EQ(d->timeDestroyFromFire, 45);
    EXPECT_EQ(d->impactToCrack, 3.5f);
    EXPECT_EQ(d->ignorWakeUpFromDisaster, "WIND");
    EXPECT_EQ(d->destroyWithObject.get(), other);
    // A text offered to a number field is refused with an error.
    EXPECT_NE(reg.setField(*d, "timeDestroyFromFire", engine::FieldValue(std::string("x"))), "");
}
