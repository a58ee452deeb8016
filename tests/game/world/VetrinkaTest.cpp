/*
 * Checks a streak that drifts with the wind, stops while paused and is removed once off the
 * screen. The wind is a static value shared by all streaks, so each test sets it before making
 * one.
 */
#include "game/disasters/ClassIconController.h"
#include "game/world/ClassVetrinka.h"
#include "tests/game/world/WorldFixture.h"

namespace {

struct VetrinkaTest : WorldFixture {
    ClassVetrinka* streak() {
        auto* o = eng.createObject("streak");
        auto* v = o->addComponent<ClassVetrinka>();
        // One frame, a fixed step long, lets the streak start up before a test reads its speed or
        // position.
        eng.runFrames(1, eng.time().fixedDeltaTime);
        return v;
    }
};

} // namespace

TEST_F(VetrinkaTest, DriftsWithTheWindAndStandsStillWithout) {
    struct Row {
        int coursVeter;
        float sign; // which way it moves along x
    };
    for (const Row r : {Row{1, -1}, Row{-1, 1}, Row{0, 0}}) {
        SCOPED_TRACE(r.coursVeter);
        ClassIconController::coursVeter = r.coursVeter;
        ClassVetrinka* v = streak();
        EXPECT_GE(v->speed, 0.15f);
        EXPECT_LE(v->speed, 0.25f);
        const float x0 = v->gameObject()->position().x;
        steps(10);
        // Speed is a distance per step: at 0.2, ten steps move it 2 units, to the left when the
        // wind is 1.
        EXPECT_NEAR(v->gameObject()->position().x - x0, r.sign * 10 * v->speed, 1e-4f);
        eng.destroy(v->gameObject());
        steps(1);
    }
}

TEST_F(VetrinkaTest, HoldsStillWhilePaused) {
    ClassIconController::coursVeter = 1;
    ClassVetrinka* v = streak();
    v->isPause = true;
    const float x0 = v->gameObject()->position().x;
    steps(5);
    EXPECT_EQ(v->gameObject()->position().x, x0);
}

TEST_F(VetrinkaTest, GoesWhenItLeavesTheScreen) {
    controller(2, 2);
    ClassIconController::coursVeter = -1;
    ClassVetrinka* v = streak();
    // A Ref turns false once its object is destroyed, while the plain pointer could no longer be
    // used.
    engine::Ref<engine::GameObject> o(v->gameObject());
    v->gameObject()->setPosition({1, 0, 0});
    steps(2);
    ASSERT_TRUE(o) << "still on the screen";
    // From x = 1 at 0.15 to 0.25 a step, it is at 1.5 at most after two steps and would be at 2.8
    // or more after twelve.
    steps(10);
    EXPECT_FALSE(o) << "removed past the edge";
}
