// The blast itself: what its circle reaches, step by step.
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/physics/Joint2D.h"
#include "game/world/ClassBlow.h"
#include "game/world/ClassStone.h"
#include "tests/game/world/WorldFixture.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

namespace {

// Points the resource root at the world fixtures, because the "dynBlast" template is looked up
// there by name. TearDown puts the root back before the base fixture cleans up, so a later test
// doesn't inherit it.
struct BlastTest : WorldFixture {
    void SetUp() override {
        engine::resources().setRoot(std::string(TD_SOURCE_DIR) + "/tests/fixtures/world");
    }
    void TearDown() override {
        engine::resources().resetRoot();
        WorldFixture::TearDown();
    }
    // The fixture's blast (radius 1.2) at the origin.
    ClassBlow* blast(GameObject* parent = nullptr, float kRadius = 1, float kForce = 1) {
        // The parent and the two factors are written after the template is instantiated but before
        // a step runs, so the blast has them when it begins counting. With kRadius 1.5 the circle
        // becomes 1.2 x 1.5 = 1.8.
        GameObject* o = engine::instantiate(engine::TemplateRef{"dynBlast"}, Vec3(), 0);
        auto* b = o->getComponent<ClassBlow>();
        b->parentObj = parent;
        b->kRadius = kRadius;
        b->kForce = kForce;
        return b;
    }
};

} // namespace

TEST_F(BlastTest, PushesGrowWithDistanceInsideItsCircleAndAreZeroOutside) {
    // The far stone, 1.5 away, lies outside the template's own 1.2 and is reached only through the
    // factor.
    auto* near = body<ClassStone>("near", {0.5f, 0});
    auto* far = body<ClassStone>("far", {-1.5f, 0}); // apart: no contact shares the pushes
    auto* outside = body<ClassStone>("outside", {0, 3});
    steps(1);
    ClassBlow* b = blast(nullptr, 1.5f); // radius 1.8
    std::vector<float> nearSpeed, farSpeed;
    for (int i = 0; i < 12; ++i) {
        steps(1);
        nearSpeed.push_back(near->body->velocity.x);
        farSpeed.push_back(far->body->velocity.x);
    }
    EXPECT_FLOAT_EQ(b->cC->radius, 1.8f);
    // The counter rises by one in each physics step, so the twelve steps of the loop leave it at
    // 12.
    EXPECT_EQ(b->timeLiveTrigger, 12);
    // Nothing before its ninth physics step; one push in each of steps 9, 10 and 11, each
    // from where the body is by then.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(nearSpeed[i], 0) << "step " << i + 1;
    EXPECT_NEAR(nearSpeed[8], 0.5f * 5, 1e-3f); // distance x mass x 5
    EXPECT_NEAR(farSpeed[8], -1.5f * 5, 1e-3f) << "farther, harder";
    // After the first push the stone drifts at 2.5 for 0.02 s, to about 0.55, so the second adds
    // about 2.75.
    EXPECT_GT(nearSpeed[9], nearSpeed[8]);
    EXPECT_GT(nearSpeed[10], nearSpeed[9]);
    EXPECT_EQ(nearSpeed[11], nearSpeed[10]) << "no fourth push";
    EXPECT_EQ(outside->body->velocity, Vec2());
}

TEST_F(BlastTest, NeverPushesOrBreaksTheObjectThatPlacedIt) {
    auto* self = body<ClassDestroyObjects>("self", {0.5f, 0});
    auto* other = body<ClassDestroyObjects>("other", {-0.5f, 0});
    // Takes both objects past the twenty steps during which contacts are ignored.
    steps(20);
    // The object is removed during the test, so it is watched through a Ref, which turns false,
    // and not through the raw pointer.
    Ref<GameObject> otherObj(other->gameObject());
    blast(self->gameObject());
    steps(8);
    ASSERT_TRUE(otherObj);
    steps(1);
    EXPECT_FALSE(otherObj) << "broken by the first push";
    steps(3);
    EXPECT_TRUE(self->isLive);
    EXPECT_EQ(self->body->velocity.x, 0);
}

TEST_F(BlastTest, TearsAFixedJointLooseInItsEighthStepBeforeThePush) {
    auto* anchor = body<ClassStone>("anchor", {-3, 0}, 2);
    auto* held = body<ClassStone>("held", {0.5f, 0});
    auto* j = held->gameObject()->addComponent<engine::FixedJoint2D>();
    // Before the first step the component's own body reference may still be empty, and the
    // Rigidbody2D is then fetched from the game object.
    j->setConnectedBody(anchor->body.get()
                            ? anchor->body.get()
                            : anchor->gameObject()->getComponent<engine::Rigidbody2D>());
    steps(1);
    ASSERT_TRUE(j->isConnected());
    blast();
    steps(7);
    EXPECT_NE(held->gameObject()->getComponent<engine::FixedJoint2D>(), nullptr);
    steps(1);
    EXPECT_EQ(held->gameObject()->getComponent<engine::FixedJoint2D>(), nullptr) << "torn loose";
    // The joint goes one step ahead of the first push, so the held stone is already free of its
    // anchor when the impulse arrives.
    EXPECT_EQ(held->body->velocity.x, 0);
    steps(1);
    EXPECT_GT(held->body->velocity.x, 0) << "then pushed, free";
}

TEST_F(BlastTest, TellsItsObjectTheMiddleAndGoesAtTheEnd) {
    // At distance 5 the object is out of the circle's reach, so only the message can break it.
    auto* d = body<ClassDestroyObjects>("d", {5, 0});
    steps(1);
    ClassBlow* b = blast(d->gameObject());
    steps(1);
    b->gameObject()->sendMessage("onMiddle");
    EXPECT_FALSE(d->isLive) << "broken at the middle";
    steps(1);
    b->gameObject()->sendMessage("onMiddle"); // its object is gone: nothing happens
    b->gameObject()->sendMessage("onEnd");
    steps(1);
    EXPECT_EQ(eng.find("dynBlast"), nullptr);
}
