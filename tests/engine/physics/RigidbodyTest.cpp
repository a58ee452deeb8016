// Rigidbody2D's fields as a new body takes them, and the mass that game rules read.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

struct RigidbodyTest : ::testing::Test {
    Engine eng;
    Physics2D& phys = Physics2D::of(eng);

    // As the content loader makes a body: fields set before the object wakes.
    Rigidbody2D* loaded(const char* name, Vec2 at, Vec2 size,
                        const std::function<void(Rigidbody2D&)>& set) {
        auto* o = eng.createObject(name);
        o->setActive(false);
        o->setPosition(Vec3(at));
        o->addComponent<BoxCollider2D>()->size = size;
        auto* rb = o->addComponent<Rigidbody2D>();
        set(*rb);
        o->setActive(true);
        return rb;
    }
};

} // namespace

TEST_F(RigidbodyTest, GravityScaleReachesANewBodyWhateverItsValue) {
    struct Case {
        float scale;
        Rigidbody2D* rb = nullptr;
    };
    std::vector<Case> cases = {{0.0f}, {0.5f}, {1.0f}, {2.0f}};
    for (size_t i = 0; i < cases.size(); ++i) {
        float scale = cases[i].scale;
        cases[i].rb = loaded("Body", {4.0f * static_cast<float>(i), 0}, {1, 1},
                             [=](Rigidbody2D& rb) { rb.gravityScale = scale; });
    }
    eng.runFrames(30, 0.02f);
    const float reference = cases[2].rb->position().y;
    ASSERT_LT(reference, -1.0f) << "a body with scale 1 falls";
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.rb->gravityScale, c.scale);
        EXPECT_NEAR(c.rb->position().y, reference * c.scale, 1e-3f) << "gravity scale " << c.scale;
        EXPECT_NEAR(c.rb->velocity.y, cases[2].rb->velocity.y * c.scale, 1e-3f)
            << "gravity scale " << c.scale;
    }
}

TEST_F(RigidbodyTest, AutomaticMassIsTheBodysOwnMassForGameRules) {
    // A blast pushes with an impulse of mass x 5 along its direction: a change of speed of 5
    // whatever the body weighs.
    auto blast = [](Rigidbody2D& rb) {
        Vec2 before = rb.velocity;
        rb.addForce(Vec2(1, 0) * (rb.mass * 5), ForceMode2D::Impulse);
        return rb.velocity.x - before.x;
    };
    auto* loadedBox = loaded("Loaded", {0, 0}, {2, 2}, [](Rigidbody2D& rb) {
        rb.useAutoMass = true;
        rb.gravityScale = 0;
    });
    EXPECT_FLOAT_EQ(loadedBox->mass, 4.0f) << "2 x 2 at density 1, read before any step";
    EXPECT_NEAR(blast(*loadedBox), 5.0f, 1e-4f);

    // Switched on from code: the field follows at the next step, and after density changes.
    auto* o = eng.createObject("Switched");
    o->setPosition({10, 0});
    auto* col = o->addComponent<BoxCollider2D>();
    col->size = {2, 2};
    auto* rb = o->addComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->mass = 1;
    rb->useAutoMass = true;
    eng.runFrames(1, 0.02f);
    EXPECT_FLOAT_EQ(rb->mass, 4.0f);
    col->density = 3;
    eng.runFrames(1, 0.02f);
    EXPECT_FLOAT_EQ(rb->mass, 12.0f);
    EXPECT_NEAR(blast(*rb), 5.0f, 1e-4f);
    // A collider on a child adds its mass to the body's.
    auto* child = eng.createObject("Part", o);
    child->setLocalPosition({2, 0, 0});
    child->addComponent<CircleCollider2D>()->radius = 0.5f;
    eng.runFrames(1, 0.02f);
    EXPECT_NEAR(rb->mass, 12.0f + kPi * 0.25f, 1e-3f);
    EXPECT_NEAR(blast(*rb), 5.0f, 1e-4f);

    // Explicit mass again: the body takes the field's value.
    rb->useAutoMass = false;
    rb->mass = 2;
    eng.runFrames(1, 0.02f);
    EXPECT_FLOAT_EQ(rb->mass, 2.0f);
    EXPECT_NEAR(blast(*rb), 5.0f, 1e-4f);
}
