/*
 * Checks which kinds of damage the hard materials ignore and how a blast moves them. One table
 * drives metal, stone and wall through the same contact, fire and blast, in that order, since the
 * blast may end the object. A second test follows the stone whose push from a blast is stored
 * first and applied some steps later.
 */
#include <functional>
#include <string>

#include "game/world/ClassStone.h"
#include "tests/game/world/WorldFixture.h"

using engine::Vec3;

namespace {

struct StoneTest : WorldFixture {};

struct Hard {
    const char* name;
    // A function, because each row builds a different class through the fixture's template and
    // returns it as the shared base.
    std::function<ClassDestroyObjects*(StoneTest&)> make;
    bool brokenByBlast;
    bool realDynamic;
};

} // namespace

TEST_F(StoneTest, HardMaterialsResistWhatTheirKindResists) {
    const Hard kinds[] = {
        {"metal", [](StoneTest& t) { return t.body<ClassMetal>("metal"); }, false, true},
        {"stone", [](StoneTest& t) { return t.body<ClassStone>("stone"); }, false, true},
        {"wall", [](StoneTest& t) { return t.body<ClassStena>("wall"); }, true, false},
    };
    for (const Hard& k : kinds) {
        SCOPED_TRACE(k.name);
        ClassDestroyObjects* d = k.make(*this);
        // Level data that would break it at the lightest touch changes nothing.
        d->impactToDestroy = 0.001f;
        d->impactToCrack = 0.0005f;
        // Set on every row, so the false expected of the wall shows that the class overrides level
        // data.
        d->isRealDynamicBody = true;
        d->timeWaitDestroy = 0;
        steps(20);
        EXPECT_EQ(d->isRealDynamicBody, k.realDynamic);
        d->onCollisionEnter(contactWith(eng.createObject("rock"), {50, 0}));
        EXPECT_TRUE(d->isLive) << "contacts never break it";
        for (int i = 0; i < 150; ++i)
            d->onFire(nullptr);
        EXPECT_TRUE(d->isLive) << "fire never breaks it";
        EXPECT_LT(d->timeInFire2, 0) << "it still counts fire ticks";
        // The blast is one unit to the left, so a surviving body must move right.
        d->onBlow(Vec3(-1, 0, 0), 1);
        EXPECT_EQ(!d->isLive, k.brokenByBlast);
        if (!k.brokenByBlast) {
            EXPECT_GT(d->body->velocity.x, 0) << "still pushed";
        }
        eng.destroy(d->gameObject());
        steps(1);
    }
}

TEST_F(StoneTest, AStoneOnBlowRisesThreePhysicsStepsLate) {
    auto* s = body<ClassStoneOnBlow>("stone", {0, 0});
    steps(20);
    s->onBlow(Vec3(0, -1, 0), 1);
    const float expected = 1 * 5 * 1; // distance 1 x mass x 5 x force, as an impulse
    // The push is already worked out here, pointing up because the blast lies below, while the
    // body has yet to move.
    EXPECT_EQ(s->vv, engine::Vec2(0, expected));
    for (int i = 0; i < 2; ++i) {
        steps(1);
        EXPECT_EQ(s->body->velocity.y, 0) << "step " << i + 1;
    }
    steps(2);
    EXPECT_NEAR(s->body->velocity.y, expected, 1e-3f);
    EXPECT_TRUE(s->isLive);

    s->isAllowImpFromBlow = false;
    // The stone still rises at 5 from the first blast; without this reset the last check could not
    // show that the second one added nothing.
    s->body->velocity = {};
    s->onBlow(Vec3(0, -1, 0), 1);
    steps(5);
    EXPECT_EQ(s->body->velocity.y, 0);
}
