// A level's outcome played through: win by the death of every egg, win held back by an
// acting disaster, skip, and the automatic restart of the lose wait.
#include "tests/scenarios/LevelRig.h"

#include "engine/ui/UI.h"
#include "game/disasters/ClassBaseIconDisaster.h"
#include "game/disasters/ClassIconController.h"

using scenario::LevelRig;

namespace {

struct LevelOutcome : LevelRig {
    // An icon of the bar, made before the bar's first layout picks it up.
    ClassBaseIconDisaster* addIcon(float x) {
        engine::GameObject* o = eng.createObject("icon");
        o->setTag("disaster");
        o->setPosition({x, 3, 0});
        return o->addComponent<ClassBaseIconDisaster>();
    }
    ClassIconController* bar() { return ClassIconController::IconController.get(); }
};

} // namespace

TEST_F(LevelOutcome, LastEggDeathWritesTheResultAfterATenthAndOpensThePanel) {
    ClassLevelController* lc = load(7);
    ASSERT_NE(lc, nullptr);
    EXPECT_EQ(ClassLevelController::NumLevel, 7);
    EXPECT_EQ(key("NumCurrentLevel"), 7) << "the level start stores the level played";
    ClassScores::Scores = 812;
    frames(30);

    egg("EggA")->isLive = false;
    frames(10);
    EXPECT_EQ(key("PassedLevel7"), -1) << "one egg is still alive";

    egg("EggB")->isLive = false;
    ASSERT_TRUE(until([&] { return egg("EggB") == nullptr; }, 5));
    const double died = eng.time().time;
    ASSERT_TRUE(until([&] { return key("PassedLevel7") == 1; }, 60));
    EXPECT_NEAR(eng.time().time - died, 0.1, 1.0 / 60 + 1e-6);
    // The first win of level 7 with score 812 while level 8 is not open.
    EXPECT_EQ(key("NoSkipLevel7"), 1);
    // The HUD's score counted on from 812 until the result was written, and stops there.
    const int score = ClassScores::Scores;
    EXPECT_GE(score, 800);
    EXPECT_LE(score, 812);
    EXPECT_EQ(key("ScoreLevel7"), score);
    EXPECT_EQ(key("MaxScoreLevel7"), score);
    EXPECT_EQ(key("NumLevelReadyForOpen"), 8);
    EXPECT_EQ(key("NumCurrentLevel"), 7);
    EXPECT_TRUE(ClassScores::isStopScore);

    const double passed = eng.time().time;
    ClassLevelMenu* hud = ClassLevelMenu::m_Instance.get();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->textLevel);
    EXPECT_EQ(hud->textLevel->text, "L-7");
    ASSERT_TRUE(until([&] { return hud->isCompleteRequested; }, 400));
    EXPECT_NEAR(eng.time().time - passed, 2.5, 1.0 / 60 + 1e-6);
    EXPECT_EQ(ClassScores::Scores, score) << "the score stopped with the result";
}

TEST_F(LevelOutcome, NoWinWhileADisasterActsUntilItsActionFinishes) {
    loadNow(7);
    ClassBaseIconDisaster* fire = addIcon(-3);
    addIcon(1);
    frames(1);
    frames(30);
    fire->isStarted = true; // burning
    egg("EggA")->isLive = false;
    egg("EggB")->isLive = false;
    frames(120);
    EXPECT_EQ(key("PassedLevel7"), -1) << "the fire still acts";
    fire->isStarted = false;
    bar()->iconOver(fire->gameObject());
    frames(4);
    EXPECT_EQ(key("PassedLevel7"), -1) << "a tenth of a second first";
    frames(4);
    EXPECT_EQ(key("PassedLevel7"), 1);
    EXPECT_EQ(ClassLevelController::CountReset, 0);
}

TEST_F(LevelOutcome, SkipKeepsAnEarlierPlayMarkAndOpensThePanelAtOnce) {
    struct Case {
        int noSkipBefore; // -1: absent
        int noSkipAfter;
    } cases[] = {{1, 1}, {-1, 0}};
    for (const auto& c : cases) {
        engine::prefs().deleteAll();
        if (c.noSkipBefore >= 0) engine::prefs().setInt("NoSkipLevel7", c.noSkipBefore);
        ClassLevelController* lc = load(7);
        frames(5);
        lc->levelWinFromSkip();
        EXPECT_EQ(key("PassedLevel7"), 1);
        EXPECT_EQ(key("NoSkipLevel7"), c.noSkipAfter);
        EXPECT_TRUE(ClassLevelMenu::m_Instance->isCompleteRequested) << "no 2.5 s wait";
    }
}

TEST_F(LevelOutcome, RestingSceneLaughsAt180StepsAndReloadsAt420) {
    loadNow(5);
    ClassBaseIconDisaster* icon = addIcon(0);
    frames(1);
    ClassLevelController* lc = ClassLevelController::LevelController.get();
    frames(120); // the eggs settle on the ground
    engine::Ref<ClassLevelController> first(lc);
    bar()->iconOver(icon->gameObject()); // the last icon is used up, eggs alive
    const uint64_t s0 = steps();
    ASSERT_TRUE(until([&] { return egg("EggA")->nameAnimPlaing == "eggAnimSmeh"; }, 400));
    EXPECT_EQ(steps() - s0, 180u);
    EXPECT_EQ(egg("EggB")->nameAnimPlaing, "eggAnimSmeh");
    EXPECT_TRUE(lc->eggWasSmeh);
    ASSERT_TRUE(until([&] { return ClassLevelController::CountReset == 1; }, 400));
    EXPECT_EQ(steps() - s0, 419u) << "the count reaches 420 in the pass after step 419";
    EXPECT_TRUE(AutoFade::IsFading) << "the restart fades out first";
    ASSERT_TRUE(until([&] { return !first; }, 20)) << "reloaded once the screen is black";
    frames(1); // the new scene's objects start
    ASSERT_NE(ClassLevelController::LevelController.get(), nullptr);
    EXPECT_EQ(ClassLevelController::NumLevel, 5);
    ASSERT_TRUE(until([&] { return !AutoFade::IsFading; }, 40));
}

TEST_F(LevelOutcome, ActivityRestartsTheLoseCountAndTheLaughRepeats) {
    loadNow(5);
    ClassBaseIconDisaster* icon = addIcon(0);
    frames(1);
    ClassLevelController* lc = ClassLevelController::LevelController.get();
    frames(120);
    bar()->iconOver(icon->gameObject());
    frames(100 * 6 / 5); // 100 physics steps
    const uint64_t blast = steps();
    lc->resetTimeWaitLose(); // a blast, say
    ASSERT_TRUE(until([&] { return egg("EggA")->nameAnimPlaing == "eggAnimSmeh"; }, 400));
    // The next pass counts from 0, so the laugh comes 180 passes after it.
    EXPECT_EQ(steps() - blast, 181u);
    // After the laugh, activity still resets the count and the laugh comes again.
    egg("EggA")->nameAnimPlaing.clear();
    frames(60);
    const uint64_t again = steps();
    lc->resetTimeWaitLose();
    ASSERT_TRUE(until([&] { return egg("EggA")->nameAnimPlaing == "eggAnimSmeh"; }, 400));
    EXPECT_EQ(steps() - again, 181u);
    EXPECT_FALSE(AutoFade::IsFading);
    EXPECT_EQ(ClassLevelController::CountReset, 0);
}

TEST_F(LevelOutcome, MotionHoldsTheLoseWaitUntilTheEggsLaugh) {
    loadNow(5);
    ClassBaseIconDisaster* icon = addIcon(0);
    frames(1);
    frames(120);
    bar()->iconOver(icon->gameObject());
    frames(60);
    // Something still moves: the count starts again from the step after it.
    ClassDynamicObjects::MaxSpeed = 0.5f;
    const uint64_t moved = steps();
    ASSERT_TRUE(until([&] { return egg("EggA")->nameAnimPlaing == "eggAnimSmeh"; }, 400));
    EXPECT_EQ(steps() - moved, 181u);
}

TEST_F(LevelOutcome, EggsDyingDuringTheLoseWaitWinInstead) {
    loadNow(9);
    ClassBaseIconDisaster* icon = addIcon(0);
    frames(1);
    frames(120);
    bar()->iconOver(icon->gameObject());
    frames(30);
    egg("EggA")->isLive = false;
    egg("EggB")->isLive = false;
    ASSERT_TRUE(until([&] { return key("PassedLevel9") == 1; }, 30));
    frames(600);
    EXPECT_EQ(ClassLevelController::CountReset, 0) << "the lose wait stopped with the win";
    EXPECT_EQ(egg("EggA"), nullptr);
}
