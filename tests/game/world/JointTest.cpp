// Pins, clamps and fixed joints: the bodies they gather, the joint they make, the body types
// they set, and the clamp that fades once a body is gone.
#include <set>
#include <string>
#include <vector>

#include "engine/physics/Joint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/ClassJoint.h"
#include "tests/game/world/WorldFixture.h"

using engine::BodyType;
using engine::BoxCollider2D;
using engine::Collider;
using engine::FixedJoint2D;
using engine::GameObject;
using engine::HingeJoint2D;
using engine::Ref;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

namespace {

// Supplies the makers and two shortcuts to a component's collider and body. Bodies in these tests
// are 1 wide, so centres at -0.55 and 0.55 leave a gap of 0.1, and the default maker box, reaching
// 0.2 to each side, overlaps both.
struct JointTest : WorldFixture {
    // A maker with its trigger box, at `at`.
    template <class T> T* maker(Vec2 at = {}, Vec2 size = {0.4f, 0.4f}) {
        auto* o = eng.createObject("maker");
        o->setPosition(Vec3(at));
        o->addComponent<engine::SpriteRenderer>();
        auto* box = o->addComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = size;
        // The maker component is added last, when its trigger box and sprite are already on the
        // object.
        return o->addComponent<T>();
    }
    static Collider& colliderOf(engine::Component* c) {
        // The pointer is dereferenced without a check, so the component passed in must sit on an
        // object with a collider.
        return *c->gameObject()->getComponent<Collider>();
    }
    static Rigidbody2D* rb(engine::Component* c) {
        // Returns null for an object without a body.
        return c->gameObject()->getComponent<Rigidbody2D>();
    }
};

} // namespace

TEST_F(JointTest, TheMakerJoinsOnlyWhenTwoBodiesOverlapIt) {
    // Bodies left and right of the maker, 0.1 apart; the maker's box reaches both.
    for (int count : {0, 1, 2}) {
        // A fresh pin is made for each count, because a pin that has joined no longer has a box to
        // gather with.
        auto* pin = maker<ClassHomut>();
        std::vector<GameObject*> made;
        if (count >= 1)
            made.push_back(body<ClassDynamicObjects>("left", {-0.55f, 0})->gameObject());
        if (count >= 2)
            made.push_back(body<ClassDynamicObjects>("right", {0.55f, 0})->gameObject());
        steps(10);
        EXPECT_EQ(pin->isJointExists, count == 2) << count << " bodies";
        // The trigger box must be gone when two bodies were joined and still be there when fewer
        // were found, so that the maker can go on waiting.
        EXPECT_EQ(pin->gameObject()->getComponent<BoxCollider2D>() == nullptr, count == 2);
        if (count == 2) {
            ASSERT_TRUE(pin->joint);
            EXPECT_TRUE(pin->joint->isConnected());
        }
        for (auto* o : made)
            eng.destroy(o);
        eng.destroy(pin->gameObject());
        // The step lets the destroyed objects go before the next round puts new ones in the same
        // places.
        steps(1);
    }
}

TEST_F(JointTest, GatheringSkipsTriggersBodilessObjectsAndTheSameBodyTwice) {
    // At this distance no real contact reaches the pin, so body1 and body2 change only through the
    // calls below.
    auto* pin = maker<ClassJoint>({50, 50}); // far from everything: fed by hand
    auto* a = body<ClassDynamicObjects>("a", {-0.55f, 0});
    auto* b = body<ClassDynamicObjects>("b", {0.55f, 0});
    auto* sensor = body<ClassDynamicObjects>("sensor", {5, 0});
    // Turned into a trigger by hand: it has a body, but the pin must skip it. The loose box is the
    // opposite case, a solid collider without a body.
    colliderOf(sensor).isTrigger = true;
    GameObject* loose = eng.createObject("loose");
    auto* looseBox = loose->addComponent<BoxCollider2D>();
    steps(1);

    pin->onTriggerStay(colliderOf(sensor));
    pin->onTriggerStay(*looseBox);
    EXPECT_FALSE(pin->body1);
    pin->onTriggerStay(colliderOf(a));
    // Reporting the same body again must leave body2 empty, or the joint would tie the body to
    // itself.
    pin->onTriggerStay(colliderOf(a));
    EXPECT_EQ(pin->body1.get(), rb(a));
    EXPECT_FALSE(pin->body2) << "the same body does not fill both ends";
    pin->onTriggerStay(colliderOf(b));
    EXPECT_EQ(pin->body2.get(), rb(b));
    EXPECT_FALSE(pin->isJointExists) << "the joint waits for the next report";
    // Two reports fill the ends and the third makes the joint, whichever of the gathered bodies it
    // names.
    pin->onTriggerStay(colliderOf(a));
    EXPECT_TRUE(pin->isJointExists);
}

TEST_F(JointTest, WithThreeBodiesTheFirstTwoReportedAreJoined) {
    // The larger box reaches 0.3 to each side. The third body, centred at 0.8, has its lower edge
    // there, so the clamp can meet all three.
    auto* clamp = maker<ClassHomut>({0, 0}, {0.6f, 0.6f});
    auto* a = body<ClassDynamicObjects>("a", {-0.55f, 0});
    auto* b = body<ClassDynamicObjects>("b", {0.55f, 0});
    auto* c = body<ClassDynamicObjects>("c", {0, 0.8f});
    steps(10);
    ASSERT_TRUE(clamp->isJointExists);
    // Which two are reported first is left open; the set shows only that the ends hold two
    // different bodies.
    std::set<Rigidbody2D*> joined{clamp->body1.get(), clamp->body2.get()};
    EXPECT_EQ(joined.size(), 2u);
    int withJoint = 0;
    for (auto* o : {a, b, c})
        withJoint += o->gameObject()->getComponent<FixedJoint2D>() != nullptr;
    EXPECT_EQ(withJoint, 1) << "one joint between two of the three";
    auto* j = clamp->joint.get();
    ASSERT_NE(j, nullptr);
    // The joint component sits on body2 and points to body1, while the clamp becomes a child of
    // body1. The fading test below relies on this parent.
    EXPECT_EQ(j->gameObject(), clamp->body2->gameObject());
    EXPECT_EQ(j->connectedBody.get(), clamp->body1.get());
    EXPECT_EQ(clamp->gameObject()->parent(), clamp->body1->gameObject());
}

TEST_F(JointTest, EachKindMakesItsJointAtTheMakerAndStaysOrGoes) {
    struct Row {
        const char* kind;
        bool hinge;
        bool makerStays;
    };
    // The pin makes a hinge and removes itself, the clamp makes a fixed joint and stays, and
    // ClassJointFixed makes a fixed joint and removes itself.
    const Row rows[] = {{"ClassJoint", true, false},
                        {"ClassHomut", false, true},
                        {"ClassJointFixed", false, false}};
    for (const Row& r : rows) {
        ClassJoint* m = std::string(r.kind) == "ClassJoint" ? maker<ClassJoint>({0.1f, 0.05f})
                        : std::string(r.kind) == "ClassHomut"
                            ? maker<ClassHomut>({0.1f, 0.05f})
                            : maker<ClassJointFixed>({0.1f, 0.05f});
        // A maker may remove itself during the steps, so m is read only while this reference still
        // holds the object.
        Ref<GameObject> makerObj(m->gameObject());
        auto* a = body<ClassDynamicObjects>("a", {-0.55f, 0});
        auto* b = body<ClassDynamicObjects>("b", {0.55f, 0});
        steps(10);
        EXPECT_EQ(bool(makerObj), r.makerStays) << r.kind;
        if (makerObj) {
            EXPECT_TRUE(m->isJointExists) << r.kind;
        }
        engine::Joint2D* j = nullptr;
        // The joint may be on either body, so both are searched for the kind the row expects.
        for (auto* o : {a, b})
            if (auto* found = r.hinge ? static_cast<engine::Joint2D*>(
                                            o->gameObject()->getComponent<HingeJoint2D>())
                                      : o->gameObject()->getComponent<FixedJoint2D>())
                j = found;
        ASSERT_NE(j, nullptr) << r.kind;
        EXPECT_TRUE(j->isConnected()) << r.kind;
        EXPECT_FALSE(j->autoConfigureConnectedAnchor);
        EXPECT_FALSE(j->enableCollision);
        // Both anchors are the maker's point, in each body's own space.
        const Vec2 at{0.1f, 0.05f};
        // Anchors are stored in each body's local space, so they are compared in world space. For
        // an unrotated body at x = 0.55 the maker's 0.1 becomes a local -0.45; for the one at
        // -0.55 it becomes 0.65.
        const Vec2 w2 = j->gameObject()->transformPoint(j->anchor);
        const Vec2 w1 = j->connectedBody->gameObject()->transformPoint(j->connectedAnchor);
        EXPECT_LT(Vec2::distance(w2, w1), 0.02f) << r.kind;
        // The tolerance to the maker's point is wider than that between the two anchors, since the
        // joined pair may shift a little as a whole but should not come apart.
        EXPECT_LT(Vec2::distance(w1, at), 0.05f) << r.kind;
        eng.destroy(a->gameObject());
        eng.destroy(b->gameObject());
        if (makerObj) eng.destroy(makerObj.get());
        steps(1);
    }
}

TEST_F(JointTest, ASecondHingeOnTheSameBodyGoesOnTheOtherBody) {
    auto* pin = maker<ClassJoint>({50, 50});
    auto* a = body<ClassDynamicObjects>("a", {-0.55f, 0});
    auto* b = body<ClassDynamicObjects>("b", {0.55f, 0});
    // b is reported second, so the new hinge would normally go on it. This older hinge is what
    // sends the new one to a.
    auto* old = b->gameObject()->addComponent<HingeJoint2D>();
    steps(1);
    pin->onTriggerEnter(colliderOf(a));
    pin->onTriggerEnter(colliderOf(b));
    pin->onTriggerEnter(colliderOf(a));
    ASSERT_TRUE(pin->isJointExists);
    auto* made = a->gameObject()->getComponent<HingeJoint2D>();
    ASSERT_NE(made, nullptr) << "b already had a hinge: the new one goes on a";
    EXPECT_EQ(made->connectedBody.get(), rb(b));
    // The old hinge must neither be replaced nor get a second one beside it.
    EXPECT_EQ(b->gameObject()->getComponents<HingeJoint2D>().size(), 1u);
    EXPECT_EQ(b->gameObject()->getComponent<HingeJoint2D>(), old);
}

TEST_F(JointTest, JoinedBodiesTakeTheTypeTheirObjectAsksFor) {
    // A wall (isRealDynamicBody false) turns kinematic; planks stay dynamic; a static plank
    // that is a real dynamic body turns dynamic.
    auto* clamp = maker<ClassHomut>();
    auto* wall = body<ClassStaticObjects>("wall", {-0.55f, 0});
    auto* plank = body<ClassDynamicObjects>("plank", {0.55f, 0});
    steps(10);
    ASSERT_TRUE(clamp->isJointExists);
    // The wall turns kinematic through being joined, while its partner keeps its own type: each
    // end is decided separately.
    EXPECT_EQ(rb(wall)->type(), BodyType::Kinematic);
    EXPECT_EQ(rb(plank)->type(), BodyType::Dynamic);

    // The second group stands 20 away, so the first clamp and its bodies cannot take part in it.
    // It repeats the check with a hinge and two planks.
    auto* pin = maker<ClassJoint>({20, 0});
    auto* p1 = body<ClassDynamicObjects>("p1", {19.45f, 0});
    auto* p2 = body<ClassDynamicObjects>("p2", {20.55f, 0});
    steps(10);
    EXPECT_EQ(rb(p1)->type(), BodyType::Dynamic);
    EXPECT_EQ(rb(p2)->type(), BodyType::Dynamic);
    (void)pin;
}

TEST_F(JointTest, AClampWhoseBodyBreaksFadesOutInAboutASecond) {
    auto* clamp = maker<ClassHomut>();
    Ref<GameObject> clampObj(clamp->gameObject());
    auto* a = body<ClassDynamicObjects>("a", {-0.55f, 0});
    auto* b = body<ClassDynamicObjects>("b", {0.55f, 0});
    steps(10);
    ASSERT_TRUE(clamp->isJointExists);
    // Whichever is not the clamp's parent goes, so the clamp lives on to fade.
    GameObject* other =
        clamp->body1->gameObject() == a->gameObject() ? b->gameObject() : a->gameObject();
    // The clamp is a child of body1 and would be destroyed with it at once, leaving no fade to
    // watch.
    eng.destroy(other);
    // The clock is read before the first step after the loss, so the measured time includes the
    // moment in which the clamp notices it.
    const float t0 = eng.time().time;
    auto* sprite = clampObj->getComponent<engine::SpriteRenderer>();
    steps(10);
    ASSERT_TRUE(clampObj);
    EXPECT_TRUE(clamp->isStartDestroy);
    // Ten frames are 0.2 s, enough for about 5 of the 34 fade steps, so the alpha should be near
    // 0.85. The bounds catch both a fade that has not begun and one that is much too fast.
    EXPECT_LT(sprite->color.a, 0.95f);
    EXPECT_GT(sprite->color.a, 0.5f);
    ASSERT_TRUE(eng.runUntil([&] { return !clampObj; }, 200, eng.time().fixedDeltaTime));
    // 34 steps of 0.03 s, each waiting for whole 0.02 s frames here: between 1 and 1.4 s.
    EXPECT_GE(eng.time().time - t0, 1.0f);
    EXPECT_LE(eng.time().time - t0, 1.45f);
}

TEST_F(JointTest, ABodyGoneBeforeTheJointLeavesTheMakerWaitingSafely) {
    auto* pin = maker<ClassHomut>({50, 50});
    auto* a = body<ClassDynamicObjects>("a", {-0.55f, 0});
    auto* b = body<ClassDynamicObjects>("b", {0.55f, 0});
    auto* c = body<ClassDynamicObjects>("c", {3, 0});
    steps(1);
    pin->onTriggerEnter(colliderOf(a));
    pin->onTriggerEnter(colliderOf(b));
    // Both ends are filled but no third report has come, so the body disappears just before the
    // joint would be made.
    eng.destroy(a->gameObject());
    steps(1);
    EXPECT_FALSE(pin->body1);
    // This report refills the empty first end while b stays in the second. It makes no joint
    // itself, because filling an end and joining take separate reports.
    pin->onTriggerEnter(colliderOf(c)); // the emptied end is filled again
    EXPECT_EQ(pin->body1.get(), rb(c));
    EXPECT_FALSE(pin->isJointExists);
}

TEST_F(JointTest, APinnedBodyHangsWhereItWasPlacedNotWhereItFellToBeforeTheJoint) {
    // A weightless block and one that falls, pinned on their common edge. The joint comes a
    // few steps after the start; the falling block must not keep the drop it made till then.
    maker<ClassJoint>({0, -0.5f}, {0.2f, 0.2f}); // removes itself once the hinge is made
    auto* top = body<ClassDynamicObjects>("top", {0, 0});
    // The hung block starts 1.01 below the top one, which leaves a gap of 0.01 between two blocks
    // 1 high. The pin's box spans -0.6 to -0.4 and so reaches both.
    auto* hung = body<ClassDynamicObjects>("hung", {0, -1.01f}, 0, 1);
    steps(60);
    // The hinge may be on either block, so finding it on one is enough.
    ASSERT_TRUE(top->gameObject()->getComponent<HingeJoint2D>() ||
                hung->gameObject()->getComponent<HingeJoint2D>());
    const Vec3 a = top->gameObject()->position();
    const Vec3 b = hung->gameObject()->position();
    // Only the differences between the blocks are checked, not where they are, since the falling
    // block may pull the weightless one with it. The tolerance of 0.008 is less than the starting
    // gap.
    EXPECT_NEAR(a.y - b.y, 1.01f, 0.008f) << "as far apart as they were placed";
    EXPECT_NEAR(a.x - b.x, 0, 0.008f);
}
