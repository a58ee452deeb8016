// The same seed and the same input give the same game, frame for frame.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// Boxes dropped at random places onto a floor, with a random push now and then.
class Shaker : public Component {
public:
    // The two push values are drawn only when the first draw is 0, so the shared generator
    // advances by a different amount from step to step. One changed result or update order shifts
    // each later draw.
    void fixedUpdate() override {
        auto& rnd = engine().random();
        if (rnd.range(0, 9) == 0) {
            auto* rb = gameObject()->getComponent<Rigidbody2D>();
            rb->addForce({rnd.range(-2.0f, 2.0f), rnd.range(0.0f, 3.0f)}, ForceMode2D::Impulse);
        }
    }
};

std::vector<float> play(uint64_t seed) {
    Engine eng;
    // Seeded before the first draw, since the starting layout comes from the same generator.
    eng.random().seed(seed);
    Physics2D::of(eng);
    auto* floor = eng.createObject("floor");
    floor->addComponent<BoxCollider2D>()->size = {40, 1};
    for (int i = 0; i < 20; ++i) {
        auto* box = eng.createObject("box");
        // Braces evaluate from left to right, so x is drawn before y with any compiler.
        box->setPosition({eng.random().range(-5.0f, 5.0f), eng.random().range(1.0f, 8.0f), 0});
        box->setRotation(eng.random().range(0.0f, 90.0f));
        box->addComponent<Rigidbody2D>();
        box->addComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
        box->addComponent<Shaker>();
    }
    eng.runFrames(240);
    std::vector<float> out;
    for (auto& o : eng.objects()) {
        out.push_back(o->position().x);
        out.push_back(o->position().y);
        out.push_back(o->rotation());
    }
    return out;
}

} // namespace

TEST(Determinism, SameSeedSameRunOtherSeedOtherRun) {
    auto a = play(7), b = play(7), c = play(8);
    // Compared exactly, without a tolerance, so even the smallest drift fails.
    EXPECT_EQ(a, b);
    // Guards against a seed that has no effect, which the check above would not notice.
    EXPECT_NE(a, c);
}
