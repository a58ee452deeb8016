// Trigger areas: each acts on what enters it, once where it is removed, and leaves alone what
// it should ignore.
#include <string>

#include "game/world/ClassAreas.h"
#include "game/world/ClassDestroyObjects.h"
#include "tests/game/eggs/EggFixture.h"

using engine::BodyType;
using engine::BoxCollider2D;
using engine::GameObject;
using engine::Ref;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

namespace {

// Tests park their bodies outside the areas, run one step, and then move them in one by one with
// enter, so each entry can be checked separately.
struct AreasTest : EggFixture {
    // The default box reaches 0.5 to each side of its position, so a body set at (0, 0.3) is still
    // inside. The trigger is added to the same object as T, whose pointer is returned.
    template <class T> T* area(Vec2 at = {}, Vec2 size = {1, 1}) {
        auto* o = eng.createObject("area");
        o->setPosition(Vec3(at));
        auto* box = o->addComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = size;
        return o->addComponent<T>();
    }
    // A floating destructible box, thresholds 20 and 8, with a crack picture.
    ClassDestroyObjects* plank(const char* name, Vec2 at, const char* tag = "wood") {
        auto* o = eng.createObject(name);
        o->setTag(tag);
        o->setPosition(Vec3(at));
        o->addComponent<BoxCollider2D>()->size = {0.5f, 0.25f};
        // Without gravity a plank stays where it is put, however many steps a test runs.
        o->addComponent<Rigidbody2D>()->gravityScale = 0;
        auto* d = o->addComponent<ClassDestroyObjects>();
        d->impactToDestroy = 20;
        d->impactToCrack = 8;
        d->picCrak.path = "wood/plankCracked";
        return d;
    }
    // Broken: breaking has begun, or the object is already gone into its fragments.
    static bool broken(const Ref<ClassDestroyObjects>& d) { return !d || d->isDestroyStart; }
    // Moves `o` into the area and wakes it, so the next step reports the entry.
    void enter(engine::Component* c, Vec2 at = {}) {
        c->gameObject()->setPosition(Vec3(at));
        c->gameObject()->getComponent<Rigidbody2D>()->wakeUp();
        // Callers check the effects right after this returns, including the removal of areas and
        // objects, so it runs past the step that reports the entry.
        steps(2);
    }
};

} // namespace

TEST_F(AreasTest, CrackAreasCrackAndScaleTheThresholdOnceOrForEveryone) {
    // A plank with a crack picture halves its threshold when it cracks: 20 -> 10.
    auto* crack = area<ClassAreaCrack>();
    // This area divides the threshold by the factor: 20 becomes 10 by the crack and 10 / 2 = 5 by
    // the area.
    crack->kToDestroy = 2;
    Ref<GameObject> crackArea(crack->gameObject());
    auto* p1 = plank("p1", {10, 0});
    auto* p2 = plank("p2", {12, 0});
    steps(1);
    enter(p1);
    EXPECT_TRUE(p1->isCrakStart);
    EXPECT_FLOAT_EQ(p1->impactToDestroy, 5) << "a quarter: halved by the crack, halved again";
    EXPECT_FALSE(crackArea) << "removed after the first";
    // The area at the origin is gone by now, so p2 arrives there and stays whole.
    enter(p2);
    EXPECT_FALSE(p2->isCrakStart);

    auto* comp = area<ClassAreaCrackComponent>({30, 0});
    // The same factor multiplies here: 20 becomes 10 by the crack and 10 * 2 = 20 by the area.
    // This area also stays, so q2 gets the same treatment as q1.
    comp->kToDestroy = 2;
    auto* q1 = plank("q1", {40, 0});
    auto* q2 = plank("q2", {42, 0});
    steps(1);
    enter(q1, {30, 0});
    // A plank is 0.25 high, so at 0.6 it reaches down to 0.475, just inside the area's edge at 0.5
    // and well clear of q1.
    enter(q2, {30, 0.6f});
    for (auto* q : {q1, q2}) {
        EXPECT_TRUE(q->isCrakStart) << q->gameObject()->name();
        EXPECT_FLOAT_EQ(q->impactToDestroy, 20) << "halved by the crack, doubled by the area";
    }
}

TEST_F(AreasTest, CrackAreasWithATargetIgnoreEverythingElse) {
    auto* crack = area<ClassAreaCrack>();
    auto* target = plank("target", {10, 0});
    auto* stranger = plank("stranger", {12, 0});
    crack->objectCrack = Ref<GameObject>(target->gameObject());
    steps(1);
    // The test never sets isForAll; with a target given it is false after the first step.
    EXPECT_FALSE(crack->isForAll);
    enter(stranger);
    EXPECT_FALSE(stranger->isCrakStart);
    // The stranger still lies at the origin and reaches up to 0.125. The target's lower edge is at
    // 0.175, so the two do not touch while both are in the area.
    enter(target, {0, 0.3f});
    EXPECT_TRUE(target->isCrakStart);

    auto* comp = area<ClassAreaCrackComponent>({30, 0});
    auto* listed = plank("listed", {40, 0});
    auto* other = plank("other", {42, 0});
    comp->objectCrack1 = Ref<GameObject>(eng.createObject("elsewhere"));
    // The match is in a later slot while objectCrack1 names another object, so a mismatch there
    // must not end the comparison.
    comp->objectCrack3 = Ref<GameObject>(listed->gameObject());
    steps(1);
    enter(other, {30, 0});
    enter(listed, {30, 0.3f});
    EXPECT_FALSE(other->isCrakStart);
    EXPECT_TRUE(listed->isCrakStart);
}

TEST_F(AreasTest, DestroyAreaBreaksWhatEntersAndGoesOnlyWhenAsked) {
    // With false the area stays and both planks break; with true it goes after p1, and p2 stays
    // whole.
    for (bool afterFirst : {false, true}) {
        auto* a = area<ClassAreaDestroyObject>();
        a->isDesroyAfterFirst = afterFirst;
        Ref<GameObject> ar(a->gameObject());
        Ref<ClassDestroyObjects> p1(plank("p1", {10, 0}));
        Ref<ClassDestroyObjects> p2(plank("p2", {12, 0}));
        steps(1);
        enter(p1.get());
        EXPECT_TRUE(broken(p1));
        EXPECT_EQ(bool(ar), !afterFirst);
        enter(p2.get(), {0, 0.2f});
        EXPECT_EQ(broken(p2), !afterFirst);
        // Each pass leaves something behind, the area in the first and p2 in the second. Both
        // passes use the same places, so leftovers would disturb what follows.
        if (ar) eng.destroy(ar.get());
        if (p2) eng.destroy(p2->gameObject());
        steps(1);
    }
    auto* only = area<ClassAreaDestroyObject>({30, 0});
    Ref<ClassDestroyObjects> target(plank("target", {40, 0}));
    Ref<ClassDestroyObjects> stranger(plank("stranger", {42, 0}));
    only->objectDestroy = Ref<GameObject>(target->gameObject());
    steps(1);
    enter(stranger.get(), {30, 0});
    EXPECT_FALSE(broken(stranger));
    enter(target.get(), {30, 0.3f});
    EXPECT_TRUE(broken(target));
}

TEST_F(AreasTest, CrackWhenAnotherEntersWaitsForThatOneObject) {
    auto* a = area<ClassAreCrackObjIfOtherObjInMe>();
    Ref<GameObject> ar(a->gameObject());
    auto* key = plank("key", {10, 0});
    auto* stranger = plank("stranger", {12, 0});
    auto* far = plank("far", {20, 0});
    // objectInArea is the one whose entry counts. objectDestroy is the one acted on, which this
    // area cracks; it stays far outside throughout.
    a->objectInArea = Ref<GameObject>(key->gameObject());
    a->objectDestroy = Ref<GameObject>(far->gameObject());
    steps(1);
    enter(stranger);
    EXPECT_TRUE(ar);
    EXPECT_FALSE(far->isCrakStart);
    enter(key, {0, 0.3f});
    EXPECT_TRUE(far->isCrakStart);
    EXPECT_FALSE(key->isCrakStart);
    EXPECT_FALSE(ar);

    // Half set up: it goes at the first entry and cracks nothing.
    auto* loose = area<ClassAreCrackObjIfOtherObjInMe>({30, 0});
    Ref<GameObject> lr(loose->gameObject());
    // objectInArea is left empty, so any entry removes the area. far is cracked already, so only
    // the entering plank can show that nothing new was cracked.
    loose->objectDestroy = Ref<GameObject>(far->gameObject());
    auto* any = plank("any", {40, 0});
    steps(1);
    enter(any, {30, 0});
    EXPECT_FALSE(lr);
    EXPECT_FALSE(any->isCrakStart);
}

TEST_F(AreasTest, BreakWhenAnotherEntersByObjectOrByTag) {
    for (bool byTag : {false, true}) {
        // Both kinds are handled through the base class, which holds the two object references.
        // The tag belongs to the derived class, so the cast below is valid only when byTag is
        // true.
        ClassDestroyObjIfOtherObjInMe* a =
            byTag ? area<ClassDestroyObjIfTagInMe>() : area<ClassDestroyObjIfOtherObjInMe>();
        Ref<GameObject> ar(a->gameObject());
        // The key is tagged stone in both passes, but only the tag pass depends on it; the other
        // recognises the object itself.
        auto* key = plank("key", {10, 0}, "stone");
        auto* stranger = plank("stranger", {12, 0});
        Ref<ClassDestroyObjects> far(plank("far", {20, 0}));
        if (byTag)
            static_cast<ClassDestroyObjIfTagInMe*>(a)->tagInArea = "stone";
        else
            a->objectInArea = Ref<GameObject>(key->gameObject());
        a->objectDestroy = Ref<GameObject>(far->gameObject());
        steps(1);
        enter(stranger);
        EXPECT_FALSE(broken(far)) << byTag;
        enter(key, {0, 0.3f});
        EXPECT_TRUE(broken(far)) << byTag;
        EXPECT_FALSE(ar) << byTag;
        // The next pass puts new planks in the same places, so these two must be gone first.
        for (auto* o : {key->gameObject(), stranger->gameObject()})
            eng.destroy(o);
        steps(1);
    }
    // A target that cannot break loses its collider, and the area stays.
    auto* a = area<ClassDestroyObjIfOtherObjInMe>({30, 0});
    Ref<GameObject> ar(a->gameObject());
    auto* key = plank("key", {40, 0});
    // The post has a collider but no ClassDestroyObjects, so there is nothing on it to break.
    GameObject* post = eng.createObject("post");
    post->addComponent<BoxCollider2D>();
    a->objectInArea = Ref<GameObject>(key->gameObject());
    a->objectDestroy = Ref<GameObject>(post);
    steps(1);
    enter(key, {30, 0});
    EXPECT_EQ(post->getComponent<BoxCollider2D>(), nullptr);
    EXPECT_TRUE(ar);
}

TEST_F(AreasTest, DelayedBreakComesNineStepsAfterTheEntry) {
    auto* a = area<ClassDestroyObjIfOtherInMe2>();
    Ref<GameObject> ar(a->gameObject());
    auto* key = plank("key", {10, 0});
    Ref<ClassDestroyObjects> far(plank("far", {20, 0}));
    a->objectInArea = Ref<GameObject>(key->gameObject());
    a->objectDestroy = Ref<GameObject>(far->gameObject());
    steps(1);
    // The entry is made by hand because enter runs two steps and would go past the first pass of
    // the countdown.
    key->gameObject()->setPosition({0, 0, 0});
    key->gameObject()->getComponent<Rigidbody2D>()->wakeUp();
    // Advances one physics step at a time and stops as soon as the count drops below 10, which
    // marks the step of the entry.
    ASSERT_TRUE(eng.runUntil([&] { return a->timeDelay < 10; }, 5, eng.time().fixedDeltaTime));
    EXPECT_EQ(a->timeDelay, 9) << "the first pass runs at the entry";
    // The count is 9 after the entry step. Eight more steps leave far whole and the ninth breaks
    // it, so a change of one step either way fails here.
    steps(8);
    EXPECT_FALSE(broken(far));
    steps(1);
    EXPECT_TRUE(broken(far)) << "nine steps after the entry";
    // The area is checked one step after the break, not together with it.
    steps(1);
    EXPECT_FALSE(ar);
}

TEST_F(AreasTest, BodyAreasChangeTheTypeOfTheRightBody) {
    auto* dyn = area<ClassAreaBodyToDynamic>();
    // The tag chooses who sets the area off; the body that changes is the one in bodyObjToDyn, not
    // the one that enters.
    dyn->tagEnter = "stone";
    GameObject* held = eng.createObject("held");
    held->setPosition({50, 0, 0});
    held->addComponent<BoxCollider2D>();
    auto* heldBody = held->addComponent<Rigidbody2D>();
    // The field takes a number; 1 is the value that type() reports as Kinematic.
    heldBody->bodyType = 1;
    dyn->bodyObjToDyn = Ref<Rigidbody2D>(heldBody);
    auto* wood = plank("wood", {10, 0});
    auto* stone = plank("stone", {12, 0}, "stone");
    steps(1);
    enter(wood);
    EXPECT_EQ(heldBody->type(), BodyType::Kinematic);
    enter(stone, {0, 0.3f});
    EXPECT_EQ(heldBody->type(), BodyType::Dynamic);

    auto* forAll = area<ClassAreaBodyToStatic>({30, 0});
    // With isForAll the entering body itself becomes static, and the area then removes itself.
    forAll->isForAll = true;
    Ref<GameObject> fr(forAll->gameObject());
    auto* one = plank("one", {40, 0});
    steps(1);
    enter(one, {30, 0});
    EXPECT_EQ(one->gameObject()->getComponent<Rigidbody2D>()->type(), BodyType::Static);
    EXPECT_FALSE(fr);

    auto* chosen = area<ClassAreaBodyToStatic>({60, 0});
    auto* target = plank("target", {70, 0});
    auto* stranger = plank("stranger", {72, 0});
    // With a target set, the stranger passes through unchanged and stays Dynamic, though it enters
    // first.
    chosen->objectToStatic = Ref<GameObject>(target->gameObject());
    steps(1);
    enter(stranger, {60, 0});
    enter(target, {60, 0.3f});
    EXPECT_EQ(stranger->gameObject()->getComponent<Rigidbody2D>()->type(), BodyType::Dynamic);
    EXPECT_EQ(target->gameObject()->getComponent<Rigidbody2D>()->type(), BodyType::Static);
}

TEST_F(AreasTest, EggAreasHurtFrightenOrHardenOnlyEggs) {
    area<ClassAreaBol>();
    auto* ispug = area<ClassAreaIspug>({10, 0});
    Ref<GameObject> ispugArea(ispug->gameObject());
    auto* stone = area<ClassAreaKBreakFromStone>({20, 0});
    stone->kBreakFromStone = 0.5f;
    Ref<GameObject> stoneArea(stone->gameObject());
    auto* p = plank("plank", {40, 0});
    steps(1);
    // The plank stays at this spot, and the egg sent here later must still set the area off.
    enter(p, {10, 0}); // not an egg: the fear area stays
    EXPECT_TRUE(ispugArea);
    // The egg starts outside all three areas, so each move below causes one entry at a time.
    SpyEgg* e = egg({50, 0}, 0);
    enter(e, {0, 0});
    EXPECT_EQ(e->askedCount(ClassEggAnimation::EggAnimBol), 1);
    enter(e, {10, 0});
    EXPECT_EQ(e->askedCount(ClassEggAnimation::EggAnimStrah), 1);
    EXPECT_FALSE(ispugArea);
    const float before = e->kBreakStone;
    // If the egg already had 0.5, the check after the entry would pass even if the area did
    // nothing.
    ASSERT_NE(before, 0.5f);
    enter(e, {20, 0});
    EXPECT_FLOAT_EQ(e->kBreakStone, 0.5f);
    EXPECT_TRUE(stoneArea) << "it stays";
}

TEST_F(AreasTest, MassAreaChangesItsDensityWhileTheTaggedObjectIsInsideAndOnceBack) {
    GameObject* o = eng.createObject("scale");
    // Built by hand instead of with area, because the test needs the collider to set and read its
    // density.
    auto* box = o->addComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->density = 2;
    auto* m = o->addComponent<ClassAreaMass>();
    m->tagObjectTrigger = "stone";
    m->k_ToDetsity = 3;
    auto* wood = plank("wood", {10, 0});
    auto* stone = plank("stone", {12, 0}, "stone");
    steps(1);
    enter(wood);
    EXPECT_FLOAT_EQ(box->density, 2) << "not the tag it waits for";
    enter(stone, {0, 0.3f});
    steps(3);
    // The density is multiplied once, 2 * 3 = 6, and does not grow again in the further steps with
    // the stone inside. The original 2 is kept in oldDensity.
    EXPECT_FLOAT_EQ(box->density, 6);
    EXPECT_FLOAT_EQ(m->oldDensity, 2);
    // Moving the stone out brings the density back to 2. The second visit below no longer changes
    // it.
    enter(stone, {10, 5});
    steps(2);
    EXPECT_FLOAT_EQ(box->density, 2);
    enter(stone, {0, 0.3f});
    steps(3);
    EXPECT_FLOAT_EQ(box->density, 2) << "only the first time";
}

TEST_F(AreasTest, WatchersRemoveThemselvesOrWhatEnters) {
    GameObject* watched = eng.createObject("watched");
    GameObject* w = eng.createObject("watcher");
    GameObject* child = eng.createObject("child");
    child->setParent(w);
    w->addComponent<ClassDestroyIfOtherObjNULL>()->objForLook = Ref<GameObject>(watched);
    Ref<GameObject> wr(w), cr(child);
    steps(3);
    EXPECT_TRUE(wr);
    eng.destroy(watched);
    steps(2);
    EXPECT_FALSE(wr);
    EXPECT_FALSE(cr);

    GameObject* pit = eng.createObject("pit");
    auto* box = pit->addComponent<BoxCollider2D>();
    box->isTrigger = true;
    pit->addComponent<DestroyOnTrigger>();
    auto* p = plank("p", {10, 0});
    Ref<GameObject> pr(p->gameObject());
    steps(1);
    enter(p);
    EXPECT_FALSE(pr);
    // An egg it swallows is reported dead, or the level would wait for it forever.
    SpyEgg* e = egg({20, 0}, 0);
    Ref<GameObject> er(e->gameObject());
    steps(1);
    const size_t before = deaths->died.size();
    enter(e);
    EXPECT_FALSE(er);
    EXPECT_EQ(deaths->died.size(), before + 1);
}
