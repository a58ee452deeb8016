// Egg clamps and eggs held on ground.
#include "engine/physics/Joint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/disasters/ClassGround.h"
#include "game/world/ClassHomutEgg.h"
#include "tests/game/eggs/EggFixture.h"

using engine::BodyType;
using engine::BoxCollider2D;
using engine::FixedJoint2D;
using engine::GameObject;
using engine::Ref;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

namespace {

// Adds to the egg fixture a clamp with a small trigger box and a weightless plank for it to join
// to the egg. The tests place them so that the trigger box overlaps both.
struct HomutEggTest : EggFixture {
    ClassHomutEgg* clamp(Vec2 at) {
        auto* o = eng.createObject("clampEgg");
        o->setPosition(Vec3(at));
        o->addComponent<engine::SpriteRenderer>();
        auto* box = o->addComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {0.3f, 0.3f};
        return o->addComponent<ClassHomutEgg>();
    }
    // The plank is 0.25 high, so one centred at -0.6 has its top at -0.475, within the reach of a
    // clamp at -0.45, whose box spans -0.6 to -0.3.
    GameObject* plank(Vec2 at, int type = 0) {
        auto* o = eng.createObject("plank");
        o->setPosition(Vec3(at));
        o->addComponent<BoxCollider2D>()->size = {1, 0.25f};
        auto* rb = o->addComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        rb->bodyType = type;
        o->addComponent<ClassDynamicObjects>();
        return o;
    }
};

} // namespace

TEST_F(HomutEggTest, TheJointGoesOnTheEggWhicheverEndItIsAndTheClampFollowsTheEgg) {
    // The clamp may meet the egg or the plank first; both orders must lead to the same joint.
    for (bool eggFirst : {true, false}) {
        SpyEgg* e = egg({0, 0});
        GameObject* p = plank({0, -0.55f});
        auto* c = clamp({0, -0.4f});
        steps(1);
        auto& eggCol = *e->gameObject()->getComponent<engine::Collider>();
        auto& plankCol = *p->getComponent<engine::Collider>();
        c->onTriggerEnter(eggFirst ? eggCol : plankCol);
        c->onTriggerEnter(eggFirst ? plankCol : eggCol);
        // The first two reports offer the two bodies; the third is there because a joint is made
        // on a report that comes after both ends are filled.
        c->onTriggerEnter(plankCol);
        ASSERT_TRUE(c->isJointExists);
        EXPECT_EQ(c->eggBody->gameObject(), e->gameObject());
        EXPECT_EQ(c->otherBody->gameObject(), p);
        auto* j = e->gameObject()->getComponent<FixedJoint2D>();
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(j->connectedBody.get(), p->getComponent<Rigidbody2D>());
        // As a child of the egg the clamp follows it, and destroying the egg below takes the clamp
        // along.
        EXPECT_EQ(c->gameObject()->parent(), e->gameObject());
        // Without its trigger box the clamp cannot gather further bodies.
        EXPECT_EQ(c->gameObject()->getComponent<BoxCollider2D>(), nullptr);
        steps(1);
        EXPECT_TRUE(j->isConnected());
        eng.destroy(e->gameObject());
        eng.destroy(p);
        steps(1);
    }
}

TEST_F(HomutEggTest, TheEggMovesWithItsBodyUntilThatBreaksThenTheClampFades) {
    // All made together, as a level starts: the clamp sees bodies that are awake.
    GameObject* p = plank({0, -0.6f});
    auto* c = clamp({0, -0.45f});
    SpyEgg* e = egg({0, 0}, 0);
    Ref<GameObject> clampObj(c->gameObject());
    steps(5);
    ASSERT_TRUE(c->isJointExists);
    const float x0 = e->gameObject()->position().x;
    // The distance between egg and plank is measured before the push, so the check afterwards
    // shows whether the joint held them rigidly.
    const float gap = Vec2::distance(e->gameObject()->position().xy(), p->position().xy());
    // At speed 2 the plank alone would cover 1 m in these 25 steps of 0.02 s. It has to pull the
    // egg along, so the test asks for just 0.15.
    p->getComponent<Rigidbody2D>()->velocity = {2, 0};
    steps(25);
    EXPECT_GT(e->gameObject()->position().x, x0 + 0.15f) << "carried along";
    EXPECT_NEAR(Vec2::distance(e->gameObject()->position().xy(), p->position().xy()), gap, 0.01f);
    EXPECT_FALSE(c->isStartDestroy);
    // The plank goes, not the egg: the clamp is the egg's child and must survive to fade.
    eng.destroy(p);
    steps(2);
    EXPECT_TRUE(c->isStartDestroy);
    // The fade takes many steps; the limit of 200 makes the test fail instead of running on if the
    // clamp stays.
    ASSERT_TRUE(eng.runUntil([&] { return !clampObj; }, 200, eng.time().fixedDeltaTime));
}

TEST_F(HomutEggTest, AnEggOnGroundIsReleasedFourStepsWithoutGroundCountedSinceTheStart) {
    SpyEgg* e = egg({0, 0}, 0);
    auto* rb = e->gameObject()->getComponent<Rigidbody2D>();
    GameObject* ground = eng.createObject("ground");
    // A ground box 1 high at -0.9 has its top at -0.4, inside the holder's box, which spans -0.6
    // to -0.3.
    ground->setPosition({0, -0.9f, 0});
    ground->addComponent<BoxCollider2D>()->size = {4, 1};
    ground->addComponent<ClassGround>();

    GameObject* holderObj = eng.createObject("holder");
    holderObj->setParent(e->gameObject(), false);
    holderObj->setLocalPosition({0, -0.45f, 0});
    auto* box = holderObj->addComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {0.3f, 0.3f};
    auto* holder = holderObj->addComponent<ClassHomutEggToGround>();
    holder->gameObjEgg = Ref<GameObject>(e->gameObject());
    Ref<GameObject> held(holderObj);
    steps(1);
    // While held, the egg is kinematic, so it cannot fall even though the holder makes no joint
    // here.
    EXPECT_EQ(rb->type(), BodyType::Kinematic);
    steps(10);
    EXPECT_EQ(holder->timeLive, 0) << "ground under it";
    ASSERT_TRUE(held);

    // One step without ground, then ground again: the count is kept.
    ground->setPosition({50, 0, 0});
    // Far from the ground the holder counts one step. Moving the ground back stops the counting
    // but does not reset it, as the unchanged 1 after three more steps shows.
    steps(1);
    EXPECT_EQ(holder->timeLive, 1);
    ground->setPosition({0, -0.9f, 0});
    steps(3);
    EXPECT_EQ(holder->timeLive, 1);
    eng.destroy(ground);
    // The kept 1 plus these two steps makes 3, one short of release. The next step makes 4: the
    // holder disappears and the egg becomes dynamic again.
    steps(2);
    ASSERT_TRUE(held);
    EXPECT_EQ(rb->type(), BodyType::Kinematic);
    steps(1);
    EXPECT_FALSE(held) << "the fourth step without ground lets go";
    EXPECT_EQ(rb->type(), BodyType::Dynamic);
}

// Covers two cases: a holder that was given no egg, and one whose egg is destroyed later.
TEST_F(HomutEggTest, AHolderWithoutItsEggGoes) {
    GameObject* lonely = eng.createObject("holder");
    lonely->addComponent<ClassHomutEggToGround>();
    Ref<GameObject> l(lonely);
    SpyEgg* e = egg({5, 0}, 0);
    GameObject* h = eng.createObject("holder2");
    auto* holder = h->addComponent<ClassHomutEggToGround>();
    // The egg must be named before the first step; a holder without one is removed in that step,
    // as the lonely one shows.
    holder->gameObjEgg = Ref<GameObject>(e->gameObject());
    Ref<GameObject> hr(h);
    steps(1);
    EXPECT_FALSE(l) << "no egg named";
    EXPECT_TRUE(hr);
    eng.destroy(e->gameObject());
    steps(2);
    EXPECT_FALSE(hr) << "its egg is gone";
}
