#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/render/TextRenderer.h"
#include "game/core/ClassBaseGameObject.h"
#include "game/world/ClassBlow.h"
#include "game/world/ClassDymanit.h"
#include "support/RecordingBackend.h"
#include "tests/game/world/WorldFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

struct DymanitTest : WorldFixture {
    engine::audio::AudioSystem* audio = nullptr;
    void SetUp() override {
        // Passing true gives the tests the silent backend, whose log records the clip and volume
        // of a played sound.
        audio = &engine::audio::AudioSystem::install(eng, true);
        engine::resources().setRoot(std::string(TD_SOURCE_DIR) + "/tests/fixtures/world");
    }
    void TearDown() override {
        // The time scale and the resource root are put back before the base class tears down,
        // while eng can still be used. A slowed clock or the fixture root would otherwise outlast
        // a test that stops halfway.
        eng.time().timeScale = 1;
        engine::resources().resetRoot();
        WorldFixture::TearDown();
    }
    // Builds a stick with its countdown text on a child object. The default force 2.5 differs from
    // the 1 that a fire gives, so a test can tell from the blast's kForce what set the stick off.
    ClassDymanit* stick(engine::Vec2 at = {}, float kForce = 2.5f) {
        auto* d = body<ClassDymanit>("dynamite", at);
        GameObject* t = eng.createObject("timer", d->gameObject());
        d->textTimer = t->addComponent<engine::TextRenderer>();
        d->blow.path = "dynBlast";
        d->soundFitil.path = "burst";
        d->kForce = kForce;
        return d;
    }
    std::vector<ClassBlow*> blasts() { return eng.findObjectsOfType<ClassBlow>(); }
    GameObject* toucher() { return eng.createObject("pebble"); }
};

} // namespace

TEST_F(DymanitTest, IgnoresTheLandingThenTheLightestTouchLightsTheFuse) {
    auto* d = stick();
    steps(1);
    EXPECT_FALSE(d->textTimer->enabled()) << "hidden until lit";
    EXPECT_FALSE(d->isAllowImpFromBlow);
    d->onCollisionEnter(contactWith(toucher(), {5, 0})); // the level is settling
    steps(17);
    d->onCollisionEnter(contactWith(toucher(), {5, 0}));
    EXPECT_FALSE(d->isDestroyStart);
    steps(2);
    GameObject* frame = toucher();
    d->ignorObject = frame;
    d->onCollisionEnter(contactWith(frame, {5, 0}));
    EXPECT_FALSE(d->isDestroyStart) << "its ignored object never lights it";
    d->onCollisionEnter(contactWith(toucher(), {0.04f, 0})); // force 0.016
    EXPECT_TRUE(d->isDestroyStart);
    EXPECT_TRUE(d->textTimer->enabled());
    EXPECT_EQ(d->textTimer->text, "3");
    const auto& log = testing_support::recorded(audio)->log;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].clip, "burst");
    EXPECT_FLOAT_EQ(log[0].volume, 0.4f);
}

TEST_F(DymanitTest, CountsDownOnScreenAndExplodesEightyStepsAfterLighting) {
    auto* d = stick({0, 0}, 2.5f);
    steps(20);
    d->startTimer();
    // Lighting has already put the first digit on screen, so the list starts with it and the loop
    // adds a text only when it changes.
    std::vector<std::string> shown{d->textTimer->text};
    int explodedAt = 0;
    // explodedAt doubles as the stop condition: it stays 0 until a blast exists, and the limit of
    // 90 ends the loop if none comes.
    for (int i = 1; i <= 90 && !explodedAt; ++i) {
        steps(1);
        if (d->textTimer->enabled() && d->textTimer->text != shown.back())
            shown.push_back(d->textTimer->text);
        if (!blasts().empty()) explodedAt = i;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    // At 0.02 s a step, 80 steps are 1.6 s.
    EXPECT_EQ(explodedAt, 80);
    EXPECT_FALSE(d->textTimer->enabled());
    ASSERT_EQ(blasts().size(), 1u);
    EXPECT_EQ(blasts()[0]->kForce, 2.5f);
    EXPECT_EQ(eng.time().timeScale, 1) << "no slow motion unless asked";
    EXPECT_TRUE(d->isLive) << "breaks at the middle of its blast";
    // The message is sent by hand in place of the blast's animation; until it arrives the stick is
    // still live although its blast exists.
    d->gameObject()->sendMessage("OnMiddleAnimation");
    EXPECT_FALSE(d->isLive);
}

TEST_F(DymanitTest, FireSetsItOffAtOnceWithForceOne) {
    auto* d = stick({0, 0}, 2.5f);
    steps(20);
    // Fire is counted by calls, not by steps: 39 calls do nothing and the fortieth sets the stick
    // off without a step in between.
    for (int i = 0; i < 39; ++i)
        d->onFire(nullptr);
    EXPECT_TRUE(blasts().empty());
    d->onFire(nullptr);
    ASSERT_EQ(blasts().size(), 1u);
    EXPECT_EQ(blasts()[0]->kForce, 1);
    EXPECT_FALSE(d->textTimer->enabled()) << "no countdown: it went off";
    // A fuse needs 80 steps, so a countdown left running by mistake would show a second blast
    // within these 100.
    steps(100);
    EXPECT_EQ(blasts().size(), 1u) << "and only once";

    auto* lit = stick({10, 0});
    steps(20);
    lit->startTimer();
    // 60 calls are well past the 40 that set off an unlit stick. The one blast counted below is
    // still that of the first stick.
    for (int i = 0; i < 60; ++i)
        lit->onFire(nullptr);
    EXPECT_EQ(blasts().size(), 1u) << "a lit fuse burns on regardless of the fire";
}

TEST_F(DymanitTest, ALitStickHitByABlastGoesOffNextStepWithItsOwnForce) {
    auto* d = stick({0, 0}, 3);
    steps(20);
    d->startTimer();
    steps(5);
    // onBlow only arms the stick; the blast is placed in the next step. The incoming force is 1,
    // but the new blast carries the stick's own 3.
    d->onBlow(Vec3(-1, 0, 0), 1);
    EXPECT_EQ(d->body->velocity.x, 0) << "blasts do not push dynamite";
    EXPECT_TRUE(blasts().empty());
    steps(1);
    ASSERT_EQ(blasts().size(), 1u);
    EXPECT_EQ(blasts()[0]->kForce, 3);
}

TEST_F(DymanitTest, AChainOfThreeGoesOffInOrder) {
    // 1 m apart: each blast (radius 1.2) reaches only its neighbour.
    ClassDymanit* d[] = {stick({0, 0}), stick({1.1f, 0}), stick({2.2f, 0})};
    steps(20);
    d[0]->startTimer();
    int first[3] = {0, 0, 0};
    long middleOnes = 0; // blasts of the middle stick when the last one goes off
    // Counts the blasts whose parent is stick k, since blasts() returns those of the whole chain
    // mixed together.
    auto of = [&](int k) {
        const std::vector<ClassBlow*> all = blasts();
        return std::count_if(all.begin(), all.end(), [&](ClassBlow* b) {
            return b->parentObj.get() == d[k]->gameObject();
        });
    };
    for (int i = 1; i <= 120 && !first[2]; ++i) {
        steps(1);
        // Zero means "not yet", so a later blast of the same stick does not overwrite its first
        // step. The expected values are 80, 90 and 100.
        for (int k = 0; k < 3; ++k)
            if (!first[k] && of(k) > 0) first[k] = i;
        if (first[2]) middleOnes = of(1);
    }
    EXPECT_EQ(first[0], 80);
    // A blast counts its first step in the step after it is placed, reaches the neighbour in
    // its ninth, and the neighbour goes off in the next.
    EXPECT_EQ(first[1], first[0] + 10);
    EXPECT_EQ(first[2], first[1] + 10);
    // The later pushes of a blast arm a stick again until it breaks at its blast's middle.
    EXPECT_EQ(middleOnes, 3);
}

TEST_F(DymanitTest, SlowMotionLastsUntilTheGameIsPausedAndResumed) {
    auto* d = stick();
    d->isSlowTimeScale = true;
    steps(20);
    // This stick was not lit, yet a blast sets it off in the next step just as it does a lit one.
    d->onBlow(Vec3(), 1);
    steps(1);
    ASSERT_EQ(blasts().size(), 1u);
    EXPECT_FLOAT_EQ(eng.time().timeScale, ClassDymanit::kSlowTimeScale);
    ClassBaseGameObject::SetPauseResumeGameToAll(true);
    ClassBaseGameObject::SetPauseResumeGameToAll(false);
    EXPECT_EQ(eng.time().timeScale, 1);
}

TEST_F(DymanitTest, AnAreaLightsItOnlyForItsObject) {
    auto* d = stick();
    GameObject* ball = eng.createObject("ball");
    auto* ballCollider = ball->addComponent<engine::CircleCollider2D>();
    GameObject* stranger = eng.createObject("stranger");
    auto* strangerCollider = stranger->addComponent<engine::CircleCollider2D>();
    auto* area = eng.createObject("area")->addComponent<ClassAreaBoomDynamit>();
    area->dynamit = d;
    area->objectInArea = ball;
    steps(20);
    // The wrong object neither lights the stick nor uses up the area, which must stay live for the
    // right one.
    area->onTriggerEnter(*strangerCollider);
    EXPECT_TRUE(area->isLive);
    EXPECT_FALSE(d->isDestroyStart);
    area->onTriggerEnter(*ballCollider);
    EXPECT_TRUE(d->isDestroyStart);
    EXPECT_FALSE(area->isLive);

    auto* other = stick({5, 0});
    auto* loose = eng.createObject("loose")->addComponent<ClassAreaBoomDynamit>();
    loose->dynamit = other; // no object named: the first entry only removes it
    steps(1);
    loose->onTriggerEnter(*ballCollider);
    EXPECT_FALSE(loose->isLive);
    EXPECT_FALSE(other->isDestroyStart);
}
