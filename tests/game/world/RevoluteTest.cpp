// A hinge of the level data pins the first body that touches it and becomes solid.
#include "engine/physics/Joint2D.h"
#include "game/world/ClassRevolute.h"
#include "tests/game/world/WorldFixture.h"

using engine::BodyType;
using engine::CircleCollider2D;
using engine::GameObject;
using engine::HingeJoint2D;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

namespace {
struct RevoluteTest : WorldFixture {};
} // namespace

// The hinge begins as a trigger so that a body can overlap it. The first touch must fill in the
// joint, turn the circle solid and make the held body dynamic.
TEST_F(RevoluteTest, TheFirstBodyTouchingIsPinnedAtTheHingeAndTurnsDynamic) {
    GameObject* h = eng.createObject("hinge");
    h->setPosition({0.3f, 0, 0});
    h->addComponent<Rigidbody2D>()->bodyType = 2;
    auto* circle = h->addComponent<CircleCollider2D>();
    circle->radius = 0.1f;
    circle->isTrigger = true;
    auto* joint = h->addComponent<HingeJoint2D>();
    auto* rev = h->addComponent<ClassRevolute>();

    auto* plank = body<ClassDynamicObjects>("plank", {0, 0}, 0, 1);
    auto* second = body<ClassDynamicObjects>("second", {0.6f, 0.3f}, 0, 0);
    steps(2);
    ASSERT_TRUE(rev->isJointExists);
    auto* rb = plank->gameObject()->getComponent<Rigidbody2D>();
    // Both bodies may reach the hinge in the same step, so the test accepts either one as the
    // first.
    const bool plankFirst = joint->connectedBody.get() == rb;
    ASSERT_TRUE(plankFirst ||
                joint->connectedBody.get() == second->gameObject()->getComponent<Rigidbody2D>());
    EXPECT_FALSE(circle->isTrigger) << "solid once it holds something";
    EXPECT_FALSE(joint->autoConfigureConnectedAnchor);
    EXPECT_EQ(joint->anchor, Vec2(0, 0));
    const auto* held = joint->connectedBody->gameObject();
    // The connected anchor is in the held body's own space. Turned into world space it must land
    // on the hinge at (0.3, 0), or the joint would yank the body on its first step.
    EXPECT_LT(Vec2::distance(held->transformPoint(joint->connectedAnchor), {0.3f, 0}), 0.01f);
    EXPECT_EQ(joint->connectedBody->type(), BodyType::Dynamic);

    // The plank hangs from the hinge and swings instead of falling.
    if (plankFirst) {
        steps(50);
        EXPECT_LT(
            Vec2::distance(plank->gameObject()->transformPoint(joint->connectedAnchor), {0.3f, 0}),
            0.02f);
        EXPECT_LT(plank->gameObject()->position().y, 0.0f);
        // The plank's centre starts 0.3 from the hinge, so while pinned it can sink to about -0.3
        // at most; the extra 0.05 is slack for the solver.
        EXPECT_GT(plank->gameObject()->position().y, -0.35f);
    }
}

TEST_F(RevoluteTest, WithoutItsHingeOrForABodilessColliderNothingHappens) {
    GameObject* h = eng.createObject("hinge");
    h->addComponent<CircleCollider2D>()->isTrigger = true;
    auto* rev = h->addComponent<ClassRevolute>();
    GameObject* bare = eng.createObject("bare");
    auto* box = bare->addComponent<engine::BoxCollider2D>();
    // Called directly, so the case does not depend on physics reporting a collider that has no
    // body.
    rev->onTriggerEnter(*box);
    EXPECT_FALSE(rev->isJointExists);
    // This one has a body and overlaps the hinge, leaving the absent joint as the reason nothing
    // is pinned.
    auto* plank = body<ClassDynamicObjects>("plank", {0, 0});
    steps(3);
    EXPECT_FALSE(rev->isJointExists) << "no hinge joint on the hinge";
    (void)plank;
}
