// Counting the pairs of bodies that overlap where a scene starts.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/OverlapCount.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

enum class Body { Dynamic, Kinematic, None };

struct Shape {
    Vec2 at;
    Vec2 box; // full size; {0, 0} for a circle
    float radius = 0.5f;
    Body body = Body::Dynamic;
    float rotation = 0;
    float scale = 1;
    bool trigger = false;
    bool active = true;
    bool enabled = true;
};

GameObject* make(Engine& e, const Shape& s) {
    GameObject* o = e.createObject("piece");
    o->setPosition({s.at.x, s.at.y, 0});
    o->setRotation(s.rotation);
    o->setLocalScale({s.scale, s.scale, 1});
    Collider* c = nullptr;
    if (s.box.x > 0) {
        auto* b = o->addComponent<BoxCollider2D>();
        b->size = s.box;
        c = b;
    } else {
        auto* k = o->addComponent<CircleCollider2D>();
        k->radius = s.radius;
        c = k;
    }
    c->isTrigger = s.trigger;
    c->setEnabled(s.enabled);
    if (s.body != Body::None)
        o->addComponent<Rigidbody2D>()->setType(s.body == Body::Dynamic ? BodyType::Dynamic
                                                                        : BodyType::Kinematic);
    o->setActive(s.active);
    return o;
}

struct Case {
    const char* what;
    std::vector<Shape> shapes;
    size_t pairs;
};

} // namespace

TEST(OverlapCountTest, CountsThePairsTheFirstStepMustSolve) {
    const Vec2 unit{1, 1};
    const Case cases[] = {
        {"two dynamic boxes pressed together", {{{0, 0}, unit}, {{0.5f, 0}, unit}}, 1},
        {"two boxes side by side, touching", {{{0, 0}, unit}, {{1, 0}, unit}}, 1},
        {"a gap between them", {{{0, 0}, unit}, {{1.1f, 0}, unit}}, 0},
        {"a dynamic box sunk into a static floor",
         {{{0, 0}, unit}, {{0, -0.9f}, {10, 1}, 0.5f, Body::None}},
         1},
        {"two static boxes in each other",
         {{{0, 0}, unit, 0.5f, Body::None}, {{0.2f, 0}, unit, 0.5f, Body::None}},
         0},
        {"two kinematic ones",
         {{{0, 0}, unit, 0.5f, Body::Kinematic}, {{0.2f, 0}, unit, 0.5f, Body::Kinematic}},
         0},
        {"a kinematic one in a dynamic one",
         {{{0, 0}, unit, 0.5f, Body::Kinematic}, {{0.2f, 0}, unit}},
         1},
        {"a trigger over a body",
         {{{0, 0}, unit, 0.5f, Body::Dynamic, 0, 1, true}, {{0.2f, 0}, unit}},
         0},
        {"an inactive object",
         {{{0, 0}, unit, 0.5f, Body::Dynamic, 0, 1, false, false}, {{0.2f, 0}, unit}},
         0},
        {"a disabled collider",
         {{{0, 0}, unit, 0.5f, Body::Dynamic, 0, 1, false, true, false}, {{0.2f, 0}, unit}},
         0},
        // Their bounding boxes meet, the shapes do not: the corner of a turned box and a circle.
        {"boxes meet, shapes do not",
         {{{0, 0}, {}, 0.5f}, {{1.05f, 1.05f}, unit, 0.5f, Body::Dynamic, 45}},
         0},
        // A circle of radius 0.5 scaled 2 reaches 1 from its centre.
        {"scaled circles", {{{0, 0}, {}, 0.5f, Body::Dynamic, 0, 2}, {{1.4f, 0}, {}, 0.5f}}, 1},
        {"three on one spot", {{{0, 0}, unit}, {{0, 0}, unit}, {{0, 0}, unit}}, 3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        std::vector<GameObject*> roots;
        for (auto& s : c.shapes)
            roots.push_back(make(e, s));
        StartOverlaps found = countStartOverlaps(roots, 100);
        EXPECT_EQ(found.pairs, c.pairs);
        EXPECT_FALSE(found.capped);
        EXPECT_EQ(found.a != nullptr, c.pairs > 0);
    }
}

// Colliders of one body never count against each other, and two bodies count once however many
// of their pieces overlap; a collider joins the body above it, as the physics links it.
TEST(OverlapCountTest, CountsBodiesNotColliders) {
    Engine e;
    std::vector<GameObject*> roots;
    for (int i = 0; i < 2; ++i) {
        GameObject* body = make(e, {{0.3f * i, 0}, {1, 1}});
        GameObject* child = e.createObject("child");
        child->setParent(body, false);
        child->addComponent<CircleCollider2D>()->radius = 0.6f;
        roots.push_back(body);
    }
    EXPECT_EQ(countStartOverlaps(roots, 100).pairs, 1u);
    roots.pop_back();
    EXPECT_EQ(countStartOverlaps(roots, 100).pairs, 0u);
}

// A pile on one spot: every pair overlaps. Counting stops at the cap, at once, however big.
TEST(OverlapCountTest, APileIsCountedUpToTheCapQuickly) {
    Engine e;
    std::vector<GameObject*> roots;
    for (int i = 0; i < 30; ++i)
        roots.push_back(make(e, {{0, 0}, {}, 0.3f}));
    EXPECT_EQ(countStartOverlaps(roots, 10000).pairs, 30u * 29 / 2);

    for (int i = 30; i < 2000; ++i)
        roots.push_back(make(e, {{0, 0}, {}, 0.3f}));
    const auto start = std::chrono::steady_clock::now();
    StartOverlaps found = countStartOverlaps(roots, kOverlapCountCap);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(found.pairs, kOverlapCountCap);
    EXPECT_TRUE(found.capped);
    // A first step of these takes minutes; the count takes milliseconds (slack for sanitizers).
    EXPECT_LT(seconds, 2.0);
}

// The depth the level check warns by comes from the same search: a box sunk 0.1 into a static
// floor is found 0.1 deep, one resting in Box2D's skin is counted as a pair the first step
// solves but is not deep, and the piece named first is the moving one.
TEST(OverlapCountTest, DeepPairsCarryTheirDepth) {
    Engine e;
    GameObject* floor = make(e, {{0, 0}, {4, 1}, 0.5f, Body::None});
    GameObject* sunk = make(e, {{-1, 0.65f}, {0.5f, 0.5f}});
    GameObject* resting = make(e, {{1, 0.74f}, {0.5f, 0.5f}});
    const std::vector<GameObject*> roots{floor, sunk, resting};
    EXPECT_EQ(countStartOverlaps(roots, 100).pairs, 2u);
    const std::vector<StartOverlap> deep = deepStartOverlaps(roots, 0.02f, 100);
    ASSERT_EQ(deep.size(), 1u);
    EXPECT_EQ(deep[0].a, sunk);
    EXPECT_EQ(deep[0].b, floor);
    EXPECT_NEAR(deep[0].depth, 0.1f, 1e-4f);
    // A circle is measured too.
    GameObject* ball = make(e, {{0, 0.9f}, {0, 0}, 0.5f});
    const std::vector<StartOverlap> two = deepStartOverlaps({floor, ball}, 0.02f, 100);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_NEAR(two[0].depth, 0.1f, 0.01f);
}
