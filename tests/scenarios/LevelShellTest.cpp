// A real level's shell played with scripted pointer input: the pause panel (open, pause twice,
// resume, restart, back key) and, after a win, the level-complete panel and its next button.
// The win is scripted: the eggs are killed directly, standing in for a disaster.
#include <string>

#include <gtest/gtest.h>

#include "tests/scenarios/MenuRig.h"

#include "engine/content/SceneManager.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassLevelController.h"
#include "game/eggs/Egg.h"
#include "game/progress/ClassIconLevel.h"
#include "game/progress/ClassLevelMenu.h"
#include "game/progress/ClassScores.h"
#include "game/progress/ClassSliderCompleteLevel.h"
#include "game/progress/ClassSliderPause.h"

namespace {

// The build list is content/build.json's: levels 1 to 3.
struct LevelShell : scenario::MenuRig {
    // Loads a level by its build index and runs one frame so that its objects have started. The
    // returned pointer is good only while that scene lives, so tests that reload or leave the
    // level hold an engine::Ref instead.
    ClassLevelController* load(int level) {
        EXPECT_TRUE(engine::scenes().loadSceneNow(level));
        eng.runFrames(1);
        return ClassLevelController::LevelController.get();
    }
    // The limit counts frames, not game time, so a wait also ends while the pause holds the time
    // scale at 0. A false result means the condition never came, hence the ASSERT_TRUE around the
    // calls.
    template <class F> bool until(F done, int maxFrames = 600) {
        return eng.runUntil(done, maxFrames);
    }
    // The screen point at the centre of a canvas element.
    engine::Vec2 centre(engine::GameObject* o) {
        // The element must exist and carry a UIRect; neither pointer is checked here.
        return o->getComponent<engine::UIRect>()->screenRect().center();
    }
    // A tap of one frame on a canvas element, starting in the next frame.
    void tap(engine::GameObject* o) {
        // The point is measured once, before any frame runs, so press and release land on the same
        // spot even if the element moves. From frame N the press comes at N+1 and the release at
        // N+2, and the two frames run here take in both.
        const engine::Vec2 p = centre(o);
        input->press(frame() + 1, p).release(frame() + 2, p);
        eng.runFrames(2);
    }
    engine::GameObject* hudButton(const char* name) {
        return ClassLevelMenu::m_Instance->gameObject()->find(std::string("Canvas/") + name);
    }
    ClassSliderPause* pausePanel() { return ClassSliderPause::SliderPause.get(); }
    // Looks under the open panel, so it may be called only while pausePanel() is not null.
    engine::GameObject* panelButton(const char* name) {
        return pausePanel()->gameObject()->find(name);
    }
};

} // namespace

TEST_F(LevelShell, PauseButtonPausesAtOnceSlidesInOnRealTimeAndResumesAfterTheSlideOut) {
    load(2);
    eng.runFrames(30);
    ClassLevelMenu* hud = ClassLevelMenu::m_Instance.get();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->textLevel->text, "L-2");
    engine::GameObject* pause = hudButton("butPause");
    // Two quick presses: one panel.
    const engine::Vec2 p = centre(pause);
    // Both clicks are scripted up front from one measured point, since the HUD buttons hide once
    // the panel is open. The two frames run next reach only the click at N+1; the one at N+3 falls
    // in the later three.
    input->click(frame() + 1, p).click(frame() + 3, p);
    eng.runFrames(2);
    ASSERT_NE(pausePanel(), nullptr) << "the first click opens the panel";
    EXPECT_EQ(eng.time().timeScale, 0) << "paused as the panel starts";
    // Taken when the pause has just begun; the count must be the same after the slide-in and
    // higher after the resume.
    const uint64_t steps = eng.time().fixedStepCount;
    ClassSliderPause* panel = pausePanel();
    eng.runFrames(3); // the second click
    EXPECT_EQ(ClassBaseMenuSlider::ArrBaseMenuSliders.size(), 1u);
    EXPECT_EQ(panel->gameObject()->localScale().x, 0) << "not shown before its 7th frame";
    ASSERT_TRUE(until([&] { return panel->gameObject()->localScale().x > 0; }, 10));
    EXPECT_FALSE(hud->butPause->enabled()) << "the HUD buttons hide while the panel is open";
    // The slide is timed from the first visible frame, on the unscaled clock because scaled time
    // stands still at time scale 0. Conditions are looked at once a frame, so the 0.2 s may be off
    // by one frame of 1/60 s.
    const double shown = eng.time().unscaledTime;
    ASSERT_TRUE(until([&] { return panel->isStopedInCenterWas; }, 60));
    EXPECT_NEAR(eng.time().unscaledTime - shown, 0.2, 1.0 / 60 + 1e-6) << "real time";
    EXPECT_EQ(eng.time().fixedStepCount, steps) << "no physics while paused";

    tap(panelButton("butResume"));
    EXPECT_TRUE(panel->isStartClose);
    const double closing = eng.time().unscaledTime;
    // The Ref turns empty when the panel is destroyed, which the raw pointer could not tell.
    engine::Ref<ClassSliderPause> ref(panel);
    ASSERT_TRUE(until([&] { return eng.time().timeScale == 1; }, 120));
    EXPECT_NEAR(eng.time().unscaledTime - closing, 0.7, 2.0 / 60 + 1e-6)
        << "resumed only when the slide-out ended";
    eng.runFrames(1);
    EXPECT_FALSE(ref) << "the panel is gone";
    EXPECT_TRUE(hud->butPause->enabled());
    EXPECT_GT(eng.time().fixedStepCount, steps);
}

TEST_F(LevelShell, BackKeyOpensThePauseAndClosesItOnlyOnceItArrived) {
    load(2);
    eng.runFrames(10);
    input->backKey(frame() + 1);
    eng.runFrames(1);
    ClassSliderPause* panel = pausePanel();
    ASSERT_NE(panel, nullptr) << "the back key with no panel open opens the pause";
    // The panel shows from about its 7th frame and then slides for 0.2 s, or 12 frames, so a press
    // after these 8 frames falls well before the arrival at about frame 19.
    eng.runFrames(8);
    input->backKey(frame() + 1);
    eng.runFrames(1);
    EXPECT_FALSE(panel->isStartClose) << "sliding in: the back key does nothing";
    ASSERT_TRUE(until([&] { return panel->isStopedInCenterWas; }, 60));
    input->backKey(frame() + 1);
    eng.runFrames(1);
    EXPECT_TRUE(panel->isStartClose);
    ASSERT_TRUE(until([&] { return pausePanel() == nullptr; }, 120));
    EXPECT_EQ(eng.time().timeScale, 1);
}

TEST_F(LevelShell, RestartFromThePausePanelReloadsTheLevelRunning) {
    load(3);
    eng.runFrames(10);
    tap(hudButton("butPause"));
    ASSERT_TRUE(until([&] { return pausePanel() && pausePanel()->isStopedInCenterWas; }, 60));
    // The reloaded level has the same number and its own controller in the static slot, so only
    // the end of the old controller proves that a reload took place.
    engine::Ref<ClassLevelController> first(ClassLevelController::LevelController.get());
    tap(panelButton("butReset"));
    EXPECT_TRUE(AutoFade::IsFading);
    ASSERT_TRUE(until([&] { return !first; }, 30));
    eng.runFrames(1);
    ASSERT_NE(ClassLevelController::LevelController.get(), nullptr);
    EXPECT_EQ(ClassLevelController::NumLevel, 3);
    // The counter is static and outlives the scene, so 1 means exactly one restart only because it
    // starts this test at 0.
    EXPECT_EQ(ClassLevelController::CountReset, 1);
    EXPECT_EQ(eng.time().timeScale, 1) << "the reloaded level runs";
    EXPECT_EQ(pausePanel(), nullptr);
    EXPECT_TRUE(ClassBaseMenuSlider::ArrBaseMenuSliders.empty());
}

TEST_F(LevelShell, NextFromThePauseGoesOnToTheNextLevelAndAfterTheLastToTheSelector) {
    int last = 1;
    while (ClassIconLevel::HasLevelScene(last + 1))
        ++last;
    ASSERT_GT(last, 1);
    for (int level : {1, last}) {
        SCOPED_TRACE("from level " + std::to_string(level));
        load(level);
        eng.runFrames(10);
        ASSERT_NE(ClassLevelController::LevelController.get(), nullptr);
        ClassLevelController::LevelController->NEXT_LEVEL_FROM_PAUSE();
        // After the last level, the selector's page the saved progress points at.
        const std::string expected = level < last ? engine::scenes().sceneNameAt(level + 1)
                                                  : AutoFade::GetCorrectedNameScene("Selector");
        ASSERT_EQ(expected.rfind(level < last ? "level_" : "Selector_", 0), 0u) << expected;
        ASSERT_TRUE(until([&] { return engine::scenes().activeSceneName() == expected; }, 60))
            << "landed in " << engine::scenes().activeSceneName();
        ASSERT_TRUE(until([] { return !AutoFade::IsFading; }, 60));
    }
}

TEST_F(LevelShell, WinOpensTheCompletePanelAfter2Point5SecondsAndNextFadesIntoTheSelector) {
    engine::prefs().setInt("MaxScoreLevel1", 900);
    load(1);
    eng.runFrames(30);
    ClassScores::Scores = 950;
    for (Egg* e : Egg::ArrEggsObjClass)
        e->isLive = false; // a scripted stand-in for a disaster that smashes every egg
    // The stored pass mark gives the moment of the result, from which the panel's delay is
    // measured in game time.
    ASSERT_TRUE(until([&] { return engine::prefs().getInt("PassedLevel1") == 1; }, 60));
    const double passed = eng.time().time;
    // Read back after the result instead of taken as 950, so the panel is compared with the score
    // the level ended with.
    const int score = ClassScores::Scores;
    ASSERT_TRUE(until([&] { return pausePanel() != nullptr; }, 400));
    // The pause and level-complete panels share the SliderPause slot, so the cast is what tells
    // which one opened.
    auto* done = dynamic_cast<ClassSliderCompleteLevel*>(pausePanel());
    ASSERT_NE(done, nullptr);
    // Asked for 2.5 s after the result, made one physics step later.
    EXPECT_NEAR(eng.time().time - passed, 2.5 + 0.02, 1.0 / 60 + 1e-6);
    eng.runFrames(1);
    EXPECT_EQ(done->currentText->text, std::to_string(score));
    EXPECT_EQ(done->bestText->text, std::to_string(score)) << "950 beat the stored 900";

    ASSERT_TRUE(until([&] { return done->gameObject()->localScale().x > 0; }, 10));
    // Called directly instead of tapped, so the refusal is shown to lie in the handlers and not in
    // the buttons' hit test.
    done->clickNextFromComplete();
    done->clickReset();
    EXPECT_FALSE(AutoFade::IsFading) << "next and restart wait for the arrival";
    ASSERT_TRUE(until([&] { return done->isAllowClickNext; }, 60));
    EXPECT_FALSE(done->coinsCounter->activeSelf()) << "no coin display on the first levels";
    tap(done->butNext.get());
    EXPECT_TRUE(AutoFade::IsFading);
    ASSERT_TRUE(until([&] { return engine::scenes().activeSceneName() == "Selector_1"; }, 30));
    // Both values are read as soon as the selector is active, because it later opens the waiting
    // level, makes it current and sets NumLevelReadyForOpen back to 0.
    EXPECT_EQ(engine::prefs().getInt("NumCurrentLevel"), 1) << "the level just played";
    EXPECT_EQ(engine::prefs().getInt("NumLevelReadyForOpen"), 2);
    ASSERT_TRUE(until([] { return !AutoFade::IsFading; }, 40));
    EXPECT_EQ(eng.time().timeScale, 1);
}

TEST_F(LevelShell, CompletePanelScoresAndCoinDisplayByLevel) {
    struct Case {
        int level;
        int bestBefore;
        bool coins;
    } cases[] = {{2, 900, false}, {3, 0, false}};
    // Level 2 has a stored best of 900, which 812 must leave standing; level 3 has 0, which 812
    // must replace.
    for (const auto& c : cases) {
        engine::prefs().setInt("MaxScoreLevel" + std::to_string(c.level), c.bestBefore);
        ClassLevelController* lc = load(c.level);
        eng.runFrames(5);
        ClassScores::Scores = 812;
        ClassLevelMenu::m_Instance->onClickSkip();
        // Sixty frames are one second, less than the 2.5 s wait after a win, so this also shows
        // that a skip opens the panel without that wait.
        ASSERT_TRUE(until([&] { return pausePanel() && pausePanel()->isStopedInCenterWas; }, 60));
        auto* done = dynamic_cast<ClassSliderCompleteLevel*>(pausePanel());
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->currentText->text, "812");
        EXPECT_EQ(done->bestText->text, std::to_string(std::max(812, c.bestBefore)));
        EXPECT_EQ(done->coinsCounter->activeSelf(), c.coins) << "level " << c.level;
        EXPECT_EQ(engine::prefs().getInt("NoSkipLevel" + std::to_string(c.level)), 0);
        // The back key on the level-complete panel restarts the level.
        engine::Ref<ClassLevelController> ref(lc);
        input->backKey(frame() + 1);
        ASSERT_TRUE(until([&] { return !ref; }, 40));
        ASSERT_TRUE(until([] { return !AutoFade::IsFading; }, 40));
    }
}
