// A body of fluid: the submerged part of a collider by clipping, what floats and what sinks,
// drag that calms a body, and bodies outside the fluid left alone.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BuoyancyArea2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// The fluid pointer stays null until pool() is called, so a test must make the pool before it
// touches fluid. The engine is declared first because phys is obtained from it.
struct BuoyancyTest : ::testing::Test {
    Engine eng;
    Physics2D& phys = Physics2D::of(eng);
    BuoyancyArea2D* fluid = nullptr;

    // A pool 10 wide whose surface is at y = 0.
    void pool(float density, float drag = 2) {
        auto* o = eng.createObject("Water");
        o->setPosition(Vec3(0, -2.5f, 0));
        auto* box = o->addComponent<BoxCollider2D>();
        // Centred at y = -2.5 and 5 high, the box spans y from -5 to 0 and x from -5 to 5.
        box->size = Vec2(10, 5);
        box->isTrigger = true;
        fluid = o->addComponent<BuoyancyArea2D>();
        fluid->density = density;
        fluid->linearDrag = drag;
    }
    Rigidbody2D* box(Vec2 at, Vec2 size, float mass) {
        auto* o = eng.createObject("Box");
        // The object is inactive while it is put together, so size and mass are set before its
        // components wake on activation.
        o->setActive(false);
        o->setPosition(Vec3(at));
        o->addComponent<BoxCollider2D>()->size = size;
        auto* rb = o->addComponent<Rigidbody2D>();
        rb->mass = mass;
        o->setActive(true);
        return rb;
    }
};

} // namespace

TEST(BuoyancyClip, SubmergedPartOfAnOutline) {
    const std::vector<Vec2> square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const std::vector<Vec2> below = {{-5, -5}, {5, -5}, {5, 0.5f}, {-5, 0.5f}};
    Vec2 c;
    // The square is 2 wide and under the surface from y = -1 to 0.5, so the area is 2 x 1.5 = 3
    // and the centre lies at y = -0.25.
    EXPECT_NEAR(buoyancy::areaAndCentroid(buoyancy::clipConvex(square, below), c), 3.0f, 1e-4f);
    EXPECT_NEAR(c.y, -0.25f, 1e-4f) << "the centre of the part under the surface";
    // Either winding of the clip outline, and nothing when the outlines do not meet.
    std::vector<Vec2> cw(below.rbegin(), below.rend());
    EXPECT_NEAR(buoyancy::areaAndCentroid(buoyancy::clipConvex(square, cw), c), 3.0f, 1e-4f);
    const std::vector<Vec2> far = {{5, 5}, {6, 5}, {6, 6}, {5, 6}};
    EXPECT_TRUE(buoyancy::clipConvex(square, far).empty());
}

TEST_F(BuoyancyTest, ALightPlankFloatsAndAStoneSinks) {
    pool(2.6f);
    // Plank 2 x 0.25 of mass 1 (density 2), stone 1 x 1 of mass 3 (density 3).
    Rigidbody2D* plank = box({-2, 1}, {2, 0.25f}, 1);
    Rigidbody2D* stone = box({2, 1}, {1, 1}, 3);
    // A thousand frames of 0.02 s are twenty seconds, time for the plank to stop bobbing.
    eng.runFrames(1000, 0.02f);
    // At rest 2/2.6 of the plank's 0.25 height is under, about 0.192. Its bottom is then at -0.192
    // and its centre 0.125 higher, at about -0.067.
    EXPECT_NEAR(plank->position().y, -0.125f * 2.0f / 2.6f * 2 + 0.125f, 0.05f)
        << "floats with the share of its height a density of 2 in 2.6 puts under";
    EXPECT_LT(std::fabs(plank->velocity.y), 0.05f) << "drag calms it";
    EXPECT_LT(stone->position().y, -3.0f) << "the stone goes down";
}

TEST_F(BuoyancyTest, ABodyWithTheSinkTagGetsNoLift) {
    // The fluid is a hundred times as dense as either box, so any lift reaching the egg would
    // plainly push it up.
    pool(100);
    fluid->sinkTag = "egg";
    Rigidbody2D* cork = box({-2, -1}, {1, 1}, 1);
    Rigidbody2D* egg = box({2, -1}, {1, 1}, 1);
    egg->gameObject()->setTag("egg");
    eng.runFrames(20, 0.02f);
    EXPECT_GT(cork->position().y, -1.0f);
    EXPECT_LT(egg->position().y, -1.0f);
    // Twenty steps last 0.4 s, in which free fall would reach 3.92. The egg must stay below 80
    // percent of that, about 3.14.
    EXPECT_GT(egg->velocity.y, -9.81f * 0.4f * 0.8f) << "but the drag holds it back";
}

TEST_F(BuoyancyTest, BodiesOutsideTheFluidAndStaticOnesAreLeftAlone) {
    pool(10);
    // This box starts at x = 7.5, clear of the pool's edge at x = 5.
    Rigidbody2D* beside = box({8, 0}, {1, 1}, 1);
    Rigidbody2D* fixedOne = box({0, -1}, {1, 1}, 1);
    fixedOne->setType(BodyType::Static);
    eng.runFrames(10, 0.02f);
    // Free fall for 0.2 s gives about -1.96, so even slight lift or drag from a wrongly applied
    // fluid would have to be large to hide here.
    EXPECT_LT(beside->velocity.y, -1.0f) << "falls freely beside the pool";
    EXPECT_FLOAT_EQ(fixedOne->position().y, -1.0f);
    // The unit box reaches from y = -1.5 to -0.5, wholly under the surface, so its full area
    // counts even though a static body is not moved.
    EXPECT_NEAR(fluid->submergedArea(*fixedOne->gameObject()->getComponent<Collider>()), 1.0f,
                1e-3f);
}
