// The wind icon in a running level: the arrows while selected, aiming in the middle band by
// side, the push on dynamic bodies in the chosen direction, the streaks, the countdown's end,
// unselecting, and a second wind taking over.
#include <algorithm>
#include <cmath>

#include "tests/game/disasters/SignedIn.h"
#include "tests/scenarios/LevelRig.h"

#include "engine/content/Instantiate.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/disasters/ClassIconController.h"
#include "game/disasters/ClassWindDisaster.h"
#include "game/services/ClassAchievements.h"
#include "game/world/ClassDynamicObjects.h"
#include "game/world/ClassVetrinka.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Each test starts with one wind icon in the bar and a weightless stone that shows the push.
struct Wind : scenario::LevelRig {
    ClassWindDisaster* icon = nullptr;
    // The icon destroys itself when the wind ends, so tests look at this reference before they use
    // the raw icon pointer again.
    engine::Ref<GameObject> iconObj;
    engine::Rigidbody2D* floating = nullptr;

    void SetUp() override {
        loadNow(4);
        icon = add({-5, 3, 0});
        iconObj = icon->gameObject();
        // A body with no gravity, clear of everything: only the wind moves it.
        GameObject* s = engine::instantiate("objects/stone", {0, 2, 0});
        floating = s->getComponent<engine::Rigidbody2D>();
        floating->gravityScale = 0;
        // Lets the bar settle, as icons ignore presses while it slides.
        frames(30);
    }
    ClassWindDisaster* add(Vec3 at) {
        return engine::instantiate("icons/iconWind", at)->getComponent<ClassWindDisaster>();
    }
    // Half the height of the view in world units. The band that accepts a press is measured
    // against it.
    float top() const { return engine::Camera::main()->orthographicSize; }
    size_t arrows() { return eng.findObjectsOfType<ClassStrelkaWind>().size(); }
    // True as soon as one dynamic body in the level is marked as blown. The list is static and
    // shared by the bodies themselves.
    bool anyBodyBlown() {
        for (auto* o : ClassDynamicObjects::ArrDynamicObjClass)
            if (o->isStartVeter) return true;
        return false;
    }
};

} // namespace

TEST_F(Wind, ArrowsWhileSelectedAndPressesOutsideTheBandIgnored) {
    EXPECT_EQ(icon->nameDisaster, "WIND");
    EXPECT_TRUE(icon->isWithTimer);
    tap(iconObj->position());
    ASSERT_TRUE(icon->isActivate);
    auto shown = eng.findObjectsOfType<ClassStrelkaWind>();
    ASSERT_EQ(shown.size(), 2u);
    // The product of the two x values is negative only when they lie on opposite sides of 0.
    EXPECT_LT(shown[0]->gameObject()->position().x * shown[1]->gameObject()->position().x, 0)
        << "one each side of the middle";
    // Just above half the top's height: ignored, still armed.
    tap({2, top() * 0.5f + 0.05f, 0});
    // With a half-height of 5, for example, the press is at 2.55, just outside a band that ends at
    // 2.5.
    EXPECT_FALSE(icon->isStarted);
    EXPECT_EQ(arrows(), 2u);
    // Unselecting takes the arrows away and blows nothing.
    tap(iconObj->position());
    EXPECT_FALSE(icon->isActivate);
    frames(1);
    EXPECT_EQ(arrows(), 0u);
    EXPECT_FALSE(anyBodyBlown());
}

TEST_F(Wind, ThePressedSideSetsTheDirection) {
    // The stored direction has the opposite sign of the push: a press on the right stores -1 and
    // blows towards positive x. The middle, x = 0, counts as the left side.
    struct Case {
        float x;
        int cours;
        float pushSign;
    };
    for (const Case c : {Case{2.5f, -1, 1}, Case{-2.5f, 1, -1}, Case{0, 1, -1}}) {
        // The direction is kept after a wind ends, so it is reset here to make each case set its
        // own.
        ClassIconController::coursVeter = 0;
        // A stopped wind is spent, so every case gets a new icon.
        ClassWindDisaster* w = add({-5, 3, 0});
        frames(30);
        // Removes the speed left by the case before, which could otherwise pass or spoil the
        // check.
        floating->velocity = {0, 0};
        tap(w->gameObject()->position());
        tap({c.x, 0, 0});
        ASSERT_TRUE(w->isStarted) << "press at x " << c.x;
        EXPECT_EQ(ClassIconController::coursVeter, c.cours) << "press at x " << c.x;
        frames(20);
        // For the press at -2.5 the stone moves left, and its negative speed times -1 gives a
        // positive number.
        EXPECT_GT(floating->velocity.x * c.pushSign, 0.1f) << "press at x " << c.x;
        tap(w->gameObject()->position()); // stop it before the next case
        frames(2);
        EXPECT_FALSE(anyBodyBlown());
    }
}

TEST_F(Wind, BlowsForTheCountdownWithStreaksThenStops) {
    // Has to come before the wind starts, because an achievement made while signed out is not
    // stored.
    ASSERT_TRUE(signInToLocalService(*this));
    EXPECT_FALSE(achievementMade(ClassAchievements::USE_WIND));
    tap(iconObj->position());
    const Vec3 p = engine::Camera::main()->worldToScreenPoint({3, 0, 0});
    // Queued by hand, because tap() runs several frames before it returns. This way the step count
    // is read in the frame where the wind starts.
    input->press(eng.time().frameCount + 1, {p.x, p.y});
    input->release(eng.time().frameCount + 3, {p.x, p.y});
    ASSERT_TRUE(until([&] { return icon->isStarted; }, 10));
    const uint64_t from = steps();
    frames(3);
    EXPECT_EQ(arrows(), 0u) << "the arrows go when the wind starts";
    EXPECT_TRUE(anyBodyBlown());
    EXPECT_TRUE(achievementMade(ClassAchievements::USE_WIND));
    frames(10);
    auto streaks = eng.findObjectsOfType<ClassVetrinka>();
    ASSERT_FALSE(streaks.empty());
    const float x0 = streaks[0]->gameObject()->position().x;
    EXPECT_LT(x0, 0) << "blowing right, they come in from the left edge";
    frames(2);
    EXPECT_GT(streaks[0]->gameObject()->position().x, x0);
    ASSERT_TRUE(until([&] { return !iconObj; }, 600));
    // 15 ticks of 18 steps; the last tick lands in the frame that ends it.
    EXPECT_NEAR(static_cast<double>(steps() - from), 270.0, 4.0);
    EXPECT_FALSE(anyBodyBlown());
    EXPECT_EQ(ClassIconController::coursVeter, -1) << "kept after the wind";
}

TEST_F(Wind, ASecondWindTakesOverWithoutALull) {
    ClassWindDisaster* second = add({-4, 3, 0});
    // The new icon makes the bar lay itself out again, and presses count only after that.
    frames(30);
    tap(iconObj->position());
    tap({3, 0, 0});
    ASSERT_TRUE(icon->isStarted);
    tap(second->gameObject()->position());
    tap({-3, 0, 0});
    ASSERT_TRUE(second->isStarted);
    frames(3);
    // The first wind ends while the second is already blowing. Its clean-up must not clear the
    // mark on the bodies or the direction, which now belong to the second.
    EXPECT_FALSE(iconObj) << "the first wind ended";
    EXPECT_TRUE(anyBodyBlown()) << "and left the bodies to the new wind";
    // The first wind, pressed on the right, had stored -1, so 1 can only come from the second.
    EXPECT_EQ(ClassIconController::coursVeter, 1);
}
