// The swarm levels' small pieces: a body woken by what hits it, the bee walls that follow a
// plank's or an object's lean, and the wall that goes when its dynamite starts to blow.
#include "game/disasters/ClassBeeWalls.h"

#include "engine/core/GameObject.h"
#include "tests/game/world/WorldFixture.h"

using engine::BoxCollider2D;
using engine::GameObject;
using engine::Ref;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

namespace {

// Each watcher sits on an object of its own and reaches its wall and the watched object through
// references, so a test turns or destroys the watched object and then runs a step for the watcher
// to react.
struct BeeWalls : WorldFixture {
    // A trigger-free wall collider on its own object.
    BoxCollider2D* wall(const char* name) {
        auto* o = eng.createObject(name);
        return o->addComponent<BoxCollider2D>();
    }
};

} // namespace

TEST_F(BeeWalls, TheQuaternionZFollowsTheRotationsSign) {
    GameObject* o = eng.createObject("o");
    struct Case {
        float degrees;
        float z;
    };
    // For a turn about z the component is the sine of half the angle: 90 degrees gives sin 45 =
    // 0.7071, and -30 gives sin(-15) = -0.2588. Its sign is therefore the sign of the lean.
    for (Case c : {Case{0, 0}, Case{90, 0.7071068f}, Case{-30, -0.258819f}, Case{10, 0.0871557f}}) {
        SCOPED_TRACE(c.degrees);
        o->setRotation(c.degrees);
        EXPECT_NEAR(RotationQuaternionZ(o), c.z, 1e-5f);
    }
}

TEST_F(BeeWalls, TheWallStandsWhileThePlankLeansNoFurtherThanUpright) {
    BoxCollider2D* coll = wall("wall");
    // Switched off first, so finding it on after one step shows that the component raised it.
    coll->setEnabled(false);
    GameObject* plank = eng.createObject("plank");
    auto* w = eng.createObject("holder")->addComponent<ClassWallForBeeIfNoWater>();
    w->coll = Ref<BoxCollider2D>(coll);
    w->doska = Ref<GameObject>(plank);
    steps(1);
    EXPECT_TRUE(coll->enabled()) << "up from the start";
    plank->setRotation(-20);
    steps(1);
    EXPECT_TRUE(coll->enabled()) << "a lean to the right keeps it";
    plank->setRotation(15);
    steps(1);
    EXPECT_FALSE(coll->enabled()) << "a lean to the left opens the way";
    // Exactly upright counts as standing, so the wall comes back at 0 and not only at a negative
    // angle.
    plank->setRotation(0);
    steps(1);
    EXPECT_TRUE(coll->enabled());
}

TEST_F(BeeWalls, TheLookRotationWallIsUpOnlyWhileTheObjectLeansLeft) {
    // The wall is left enabled here, so the first check shows the component lowering it. This rule
    // is the reverse of the plank's: at 0 degrees this wall is down, the plank's is up.
    BoxCollider2D* coll = wall("wall");
    GameObject* watched = eng.createObject("watched");
    auto* w = eng.createObject("holder")->addComponent<wallForBeeLookRotation>();
    w->coll = Ref<BoxCollider2D>(coll);
    w->objectLookR = Ref<GameObject>(watched);
    steps(1);
    EXPECT_FALSE(coll->enabled()) << "down from the start";
    watched->setRotation(25);
    steps(1);
    EXPECT_TRUE(coll->enabled());
    watched->setRotation(-25);
    steps(1);
    EXPECT_FALSE(coll->enabled());
    // Its object gone, the wall stays as it was.
    watched->setRotation(25);
    // The wall is raised before the object goes; otherwise a wall that merely stayed down would
    // prove nothing.
    steps(1);
    eng.destroy(watched);
    steps(2);
    EXPECT_TRUE(coll->enabled());
}

TEST_F(BeeWalls, TheWallGoesWhenItsDynamiteStartsToBlow) {
    auto* dyn = body<ClassDestroyObjects>("dynamite", {5, 0});
    auto* w = eng.createObject("beeWall")->addComponent<ClassWallBeeDestroyIfDinamitStart>();
    w->dinamit = Ref<GameObject>(dyn->gameObject());
    // The component destroys its own object, so the test watches through a reference and does not
    // touch `w` afterwards.
    Ref<GameObject> wallObj(w->gameObject());
    steps(3);
    ASSERT_TRUE(wallObj) << "stands while the dynamite waits";
    // Setting the flag is enough; the wall does not wait for the dynamite to be destroyed.
    dyn->isDestroyStart = true;
    steps(3);
    EXPECT_FALSE(wallObj) << "gone with the blast";
}

TEST_F(BeeWalls, AHitWakesTheSleepingBody) {
    auto* sleeper = body<ClassWakeUpFromBee>("sleeper", {0, 0}, 0, 1);
    auto* rb = sleeper->gameObject()->getComponent<Rigidbody2D>();
    sleeper->body = Ref<Rigidbody2D>(rb);
    steps(1);
    rb->sleep();
    ASSERT_TRUE(rb->isSleeping());
    GameObject* bee = eng.createObject("bee");
    // The handler is called directly, without a physics contact, so the waking can only come from
    // the handler itself.
    sleeper->onCollisionEnter(contactWith(bee, Vec2(1, 0)));
    EXPECT_TRUE(rb->isAwake());
    // Without a body to wake it does nothing.
    sleeper->body.reset();
    sleeper->onCollisionEnter(contactWith(nullptr, Vec2(0, 0)));
}
