// The tutorial on level 1's real scene: the hint waits at the first icon and leaves with the
// first selection it hears; the fingers follow the icons' selected, unselected and started
// states. The ball and landslide fingers, which no level carries yet, on a bare scene.
#include <string>

#include <gtest/gtest.h>

#include "tests/scenarios/MenuRig.h"

#include "engine/content/SceneManager.h"
#include "game/core/ClassLevelController.h"
#include "game/core/EventNames.h"
#include "game/core/NotificationCenter.h"
#include "game/disasters/ClassBaseIconDisaster.h"
#include "game/disasters/ClassIconController.h"
#include "game/disasters/ClassTutorialFingers.h"

namespace {

struct Tutorial : scenario::MenuRig {
    void level1() {
        ASSERT_TRUE(engine::scenes().loadSceneNow("level_001"));
        eng.runFrames(1);
    }
    void steps(int n) {
        const uint64_t end = eng.time().fixedStepCount + n;
        eng.runUntil([&] { return eng.time().fixedStepCount >= end; }, n * 2 + 5);
    }
    ClassBaseIconDisaster* icon(int i) {
        auto* o = ClassIconController::IconController->getIcon(i);
        return o ? o->getComponent<ClassBaseIconDisaster>() : nullptr;
    }
    // What a second press on the selected icon does.
    void unselect(ClassBaseIconDisaster* i) {
        i->setDeactivate();
        ClassIconController::IconController->iconUnselected(i->gameObject());
    }
    bool shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
};

} // namespace

TEST_F(Tutorial, FingersFollowSelectUnselectAndStart) {
    level1();
    steps(25);
    auto* select = ClassFingerSelect::FingerSelect.get();
    auto* start = ClassFingerStart::FingerStart.get();
    ASSERT_NE(select, nullptr);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(shown(select));
    EXPECT_FALSE(shown(start)) << "hidden from the start";
    // Placed beside the first icon once the bar is laid out.
    const engine::Vec3 at = icon(0)->gameObject()->position();
    EXPECT_NEAR(select->gameObject()->position().x, at.x + ClassFingerSelect::kOffsetX, 0.01);
    EXPECT_NEAR(select->gameObject()->position().y, at.y + ClassFingerSelect::kOffsetY, 0.01);

    // Held: a selected icon leaves the bar's sorted list, so icon(i) would change.
    ClassBaseIconDisaster* fire = icon(0);
    ClassBaseIconDisaster* spare = icon(1); // the second meteor
    for (int round = 0; round < 2; ++round) {
        spare->setActivate(); // any icon
        EXPECT_FALSE(shown(select)) << round;
        EXPECT_TRUE(shown(start)) << round;
        unselect(spare);
        EXPECT_TRUE(shown(select)) << round;
        EXPECT_FALSE(shown(start)) << round;
    }
    fire->setActivate();
    fire->setStartDisaster(false, 0);
    eng.runFrames(2);
    EXPECT_FALSE(ClassFingerSelect::FingerSelect) << "a started disaster removes them for good";
    EXPECT_FALSE(ClassFingerStart::FingerStart);
    spare->setActivate(); // with no finger left, nothing changes and nothing breaks
    unselect(spare);
}

TEST_F(Tutorial, ASelectionBeforeTheLayoutLeavesFingerWhereTheLevelPutItAndHintListeningLater) {
    level1();
    const engine::Vec3 placed = eng.find("fingerSelect")->position();
    steps(5); // before the hint listens (15 steps) and the finger moves (19)
    ClassBaseIconDisaster* fire = icon(0);
    ClassBaseIconDisaster* spare = icon(1); // the second meteor
    fire->setActivate();
    EXPECT_FALSE(shown(ClassFingerSelect::FingerSelect.get()));
    steps(25);
    ASSERT_NE(eng.find("hintText"), nullptr) << "not yet listening: it stays";
    unselect(fire);
    ASSERT_TRUE(shown(ClassFingerSelect::FingerSelect.get()));
    EXPECT_NEAR(eng.find("fingerSelect")->position().x, placed.x, 0.01)
        << "its positioning ended when it was hidden";

    spare->setActivate();
    steps(1);
    EXPECT_NE(eng.find("hintText"), nullptr) << "leaves two physics steps later";
    steps(2);
    eng.runFrames(1);
    EXPECT_EQ(eng.find("hintText"), nullptr);
}

TEST_F(Tutorial, BallAndLandslideFingers) {
    engine::GameObject* ball = eng.createObject("fingerBall");
    ball->addComponent<ClassFingerStart2>();
    engine::GameObject* cut = eng.createObject("fingerCut");
    cut->addComponent<ClassFingerStartRazlom>();
    eng.runFrames(1);
    auto* f2 = ClassFingerStart2::FingerStart2.get();
    auto* fr = ClassFingerStartRazlom::FingerStartRazlom.get();
    ASSERT_NE(f2, nullptr);
    ASSERT_NE(fr, nullptr);
    EXPECT_FALSE(shown(f2));
    EXPECT_FALSE(shown(fr));

    auto& bus = NotificationCenter::getI();
    bus.postNotification(ClassLevelControllerEvents::EVENT_MOUSE_DOWN);
    eng.runFrames(1);
    EXPECT_TRUE(ClassFingerStart2::FingerStart2) << "not listening before the ball asks";
    f2->iconSelected();
    EXPECT_TRUE(shown(f2));
    bus.postNotification(ClassLevelControllerEvents::EVENT_MOUSE_DOWN);
    eng.runFrames(1);
    EXPECT_FALSE(ClassFingerStart2::FingerStart2) << "the next press anywhere removes it";
    bus.postNotification(ClassLevelControllerEvents::EVENT_MOUSE_DOWN); // its listener is gone

    fr->iconSelected();
    EXPECT_TRUE(shown(fr));
    fr->iconUnselected();
    EXPECT_FALSE(shown(fr));
    fr->iconSelected();
    fr->nozhStart();
    eng.runFrames(1);
    EXPECT_FALSE(ClassFingerStartRazlom::FingerStartRazlom) << "gone when the knife shows";
}
