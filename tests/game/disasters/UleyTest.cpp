// The hive's slide: from the top edge down to its place, smoothly and without overshoot, and
// then it stops moving.
#include "tests/scenarios/LevelRig.h"

#include <cmath>

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "game/disasters/ClassUley.h"

using engine::GameObject;
using engine::Vec3;

namespace {
// No setup of its own: the hive is made in the test.
struct Uley : scenario::LevelRig {};
} // namespace

TEST_F(Uley, TheSlideComesToRestAtItsPlaceWithoutOvershoot) {
    loadNow(4);
    frames(2);
    engine::Ref<GameObject> o(engine::instantiate("world/uley", {0, 3.726503f, 0}, 0));
    ASSERT_TRUE(o);
    auto* hive = o->getComponent<ClassUley>();
    ASSERT_NE(hive, nullptr);
    frames(1);
    // Read after one frame, once the hive has worked out its target from the height it was given:
    // kEndHeight times 3.726503.
    const float end = hive->posEndUley.y;
    EXPECT_NEAR(end, ClassUley::kEndHeight * 3.726503f, 0.01f);
    // Starts from the current height, so the first frame's step is measured too.
    float lowest = o->position().y;
    float last = lowest;
    float largestStep = 0;
    for (int i = 0; i < 180; ++i) {
        frames(1);
        const float y = o->position().y;
        lowest = std::min(lowest, y);
        // Keeps the largest move in a single frame, which would reveal a jump that the final
        // position hides.
        largestStep = std::max(largestStep, std::abs(y - last));
        last = y;
    }
    EXPECT_GE(lowest, end - 1e-4f) << "never below its place";
    EXPECT_NEAR(o->position().y, end, 1e-3f);
    EXPECT_LT(largestStep, 0.25f) << "a glide, not a jump";
    // Exactly zero, not merely small: the slide has to end instead of creeping on towards its
    // place.
    EXPECT_EQ(hive->velocityUley.y, 0.f) << "the slide has ended";
}
