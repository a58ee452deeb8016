/*
 * Checks the easing curves by number, then runs tweens on real engine objects frame by frame and
 * compares positions, scales and callbacks part-way and at the end. A tween is started through the
 * tween functions and advances only as the engine runs frames, so a count of 0.1 s frames fixes
 * how far it has come. Linear easing is chosen where a mid-way value has to be easy to work out.
 */
#include <gtest/gtest.h>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "support/Presentation.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float t, want;
};

// The wanted values come from the curves' formulas. InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and
// at 0.75 its mirror, 1 - 0.0625. OutExpo at 0.5 is 1 - 2^-5 = 0.96875. OutBack goes past 1 on
// purpose: it overshoots before it settles.
TEST(Ease, PennerValuesAtChosenTimes) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutElastic, 1.0f, 1.0f},     {Ease::InOutQuad, 0.0f, 0.0f},
    };
    for (auto& c : cases)
        EXPECT_NEAR(applyEase(c.ease, c.t), c.want, 1e-4f)
            << "ease " << static_cast<int>(c.ease) << " t " << c.t;
    Ease e;
    ASSERT_TRUE(parseEase("easeOutExpo", e));
    EXPECT_EQ(e, Ease::OutExpo);
    EXPECT_FALSE(parseEase("wobble", e));
}

// 0.1 s frames keep the arithmetic exact enough to check values mid-way.
constexpr float kFrame = 0.1f;

TEST(Tween, MovesWithEaseAndDelayAndSendsCompletionOnce) {
    Engine eng;
    auto* o = eng.createObject("o");
    auto* target = eng.createObject("listener");
    int done = 0;
    target->addComponent<Component>()->onMessage("moveDone", [&] { ++done; });
    TweenOptions opt;
    opt.time = 1;
    opt.delay = 0.5f;
    opt.ease = Ease::Linear;
    opt.completeTarget = target;
    opt.completeMessage = "moveDone";
    tween::moveTo(o, {10, 0, 0}, opt);
    EXPECT_TRUE(tween::isTweening(o));
    eng.runFrames(5, kFrame); // the delay
    EXPECT_NEAR(o->position().x, 0, 1e-4f);
    eng.runFrames(5, kFrame);
    // Ten frames are 1 s, of which 0.5 s was delay: half of the move to 10 is done.
    EXPECT_NEAR(o->position().x, 5, 1e-3f);
    // The move ends after five of these frames; the other five show that the message is not sent
    // again.
    eng.runFrames(10, kFrame);
    EXPECT_NEAR(o->position().x, 10, 1e-4f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tween::isTweening(o));
}

TEST(Tween, DefaultsAreOneSecondExponentialEaseOut) {
    Engine eng;
    auto* o = eng.createObject("o");
    tween::scaleTo(o, {3, 3, 1});
    eng.runFrames(5, kFrame);
    // OutExpo at half time is 0.96875, so the scale is 1 + 2 * 0.96875 = 2.9375, nearly there
    // already.
    EXPECT_NEAR(o->localScale().x, 1 + 2 * applyEase(Ease::OutExpo, 0.5f), 1e-3f);
    eng.runFrames(5, kFrame);
    EXPECT_NEAR(o->localScale().x, 3, 1e-4f);
}

TEST(Tween, RealTimeRunsWhileGameTimeStands) {
    Engine eng;
    eng.time().timeScale = 0;
    auto* a = eng.createObject("a");
    auto* b = eng.createObject("b");
    TweenOptions real;
    real.ease = Ease::Linear;
    real.realTime = true;
    // The two option sets differ in realTime alone, so only that flag can explain the different
    // results.
    TweenOptions game = real;
    game.realTime = false;
    tween::moveTo(a, {4, 0, 0}, real);
    tween::moveTo(b, {4, 0, 0}, game);
    eng.runFrames(5, kFrame);
    // Half of the default one second has passed in real time: 2 of 4 units.
    EXPECT_NEAR(a->position().x, 2, 1e-3f);
    EXPECT_NEAR(b->position().x, 0, 1e-6f);
}

TEST(Tween, LoopsPingPongAndEndsWithItsObject) {
    Engine eng;
    auto* o = eng.createObject("o");
    TweenOptions opt;
    opt.ease = Ease::Linear;
    opt.loop = LoopType::PingPong;
    float seen = 0;
    int calls = 0;
    tween::valueTo(
        o, 0, 10, [&](float v) { seen = v, ++calls; }, opt);
    eng.runFrames(15, kFrame); // 1.5 s: half-way back
    // The first 1 s goes from 0 to 10, the next 0.5 s comes back to 5.
    EXPECT_NEAR(seen, 5, 1e-3f);
    eng.destroy(o);
    eng.runFrame(kFrame);
    // The count is taken after the frame that follows destroy, so a last call within that frame
    // would not matter; later ones would.
    int before = calls;
    eng.runFrames(3, kFrame);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(tween::count(), 0);
}

TEST(Tween, PunchReturnsToRestAndStopAllCanComplete) {
    Engine eng;
    auto* o = eng.createObject("o");
    TweenOptions opt;
    opt.time = 0.5f;
    tween::punchScale(o, {0.5f, 0.5f, 0}, opt, 3);
    eng.runFrame(kFrame);
    EXPECT_GT(std::abs(o->localScale().x - 1), 0.05f);
    eng.runFrames(5, kFrame);
    // Six frames are 0.6 s, past the punch's 0.5 s. The scale must be back at its old value, with
    // no remainder left over.
    EXPECT_FLOAT_EQ(o->localScale().x, 1);

    int done = 0;
    o->addComponent<Component>()->onMessage("end", [&] { ++done; });
    TweenOptions m;
    // No completeTarget is given, so the message goes to the tweened object itself.
    m.completeMessage = "end";
    tween::moveLocalTo(o, {0, 7, 0}, m);
    // No frame has run since the tween began: with `true`, stopAll itself puts the object at its
    // end and sends the message.
    tween::stopAll(o, true);
    EXPECT_FLOAT_EQ(o->localPosition().y, 7);
    EXPECT_EQ(done, 1);
    eng.runFrames(2, kFrame);
    EXPECT_EQ(done, 1);
}

TEST(Tween, CameraShakeStaysWithinStrengthAndComesBack) {
    testing_support::OffscreenScene s;
    auto* cam = s.camera->gameObject();
    cam->setPosition({1, 2, -10});
    ShakeOptions opt;
    opt.duration = 0.5f;
    opt.strength = 0.3f;
    // With null for the camera, the shake takes the scene's own one.
    tween::shakeCamera(nullptr, opt);
    float maxOff = 0;
    bool moved = false;
    for (int i = 0; i < 5; ++i) {
        s.eng.runFrame(kFrame);
        float off = Vec2::distance(cam->position().xy(), {1, 2});
        maxOff = std::max(maxOff, off);
        moved |= off > 1e-3f;
    }
    EXPECT_TRUE(moved);
    EXPECT_LE(maxOff, 0.3f + 1e-4f);
    // Five frames used up the 0.5 s; the sixth must leave the camera exactly where it stood, depth
    // included, or repeated shakes would make it drift.
    s.eng.runFrame(kFrame);
    EXPECT_EQ(cam->position(), Vec3(1, 2, -10));
}

} // namespace
