// The game from its first scene, on the real content: the preloader hands over to the menu,
// the menu's play button leads to the selector, a tap on an open icon plays its level, a win
// and "next" come back to the selector where the newly earned level opens, and the back key
// walks back to the menu, which asks before quitting.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/scenarios/MenuRig.h"

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "game/checks/LevelCheck.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassFlags.h"
#include "game/core/ClassLevelController.h"
#include "game/core/NotificationCenter.h"
#include "game/eggs/Egg.h"
#include "game/menus/ClassCanvasMainMenu.h"
#include "game/menus/ClassSliderYesNoMain.h"
#include "game/progress/ClassBaseMenuSlider.h"
#include "game/progress/ClassIconLevel.h"
#include "game/progress/ClassScores.h"
#include "game/progress/ClassSelectorScroll.h"
#include "game/progress/ClassSliderCompleteLevel.h"
#include "game/progress/ClassSliderPause.h"
#include "support/RecordingBackend.h"

namespace {

struct FrontDoor : scenario::MenuRig {
    void tapUI(const char* root, const char* path) {
        engine::GameObject* r = eng.find(root);
        ASSERT_NE(r, nullptr) << root;
        engine::GameObject* o = r->find(path);
        ASSERT_NE(o, nullptr) << path;
        tapAt(o->getComponent<engine::UIRect>()->screenRect().center());
    }
    ClassIconLevel* icon(int n) {
        for (auto* i : ClassIconLevel::ArrIcons)
            if (i->numLevel == n) return i;
        return nullptr;
    }
    engine::Vec2 onScreen(ClassIconLevel* i) {
        engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(i->gameObject()->position());
        return {s.x, s.y};
    }
    const testing_support::RecordingBackend& sounds() {
        return *testing_support::recorded(engine::audio::AudioSystem::get());
    }
    bool played(const std::string& clip) {
        for (auto& p : sounds().log)
            if (p.clip.find(clip) != std::string::npos) return true;
        return false;
    }
    // Preloader -> menu -> play -> selector.
    void toSelector() {
        ASSERT_TRUE(engine::scenes().loadSceneNow("Preloader"));
        ASSERT_TRUE(arrive("Menu"));
        eng.runFrames(120); // the button panel has flown in
        tapUI("CanvasMainMenu", "PanelButtons/butPlay");
        ASSERT_TRUE(arrive("Selector_1"));
        eng.runFrames(3);
    }
};

TEST_F(FrontDoor, PreloaderHandsOverToTheMenuAfterOneSecond) {
    ASSERT_TRUE(engine::scenes().loadSceneNow("Preloader"));
    // At 60 frames a second, 58 frames are 0.97 s and 62 are 1.03 s, so the two checks close in on
    // the one-second mark from both sides.
    eng.runFrames(58);
    EXPECT_FALSE(AutoFade::IsFading) << "still within the first second";
    eng.runFrames(4);
    EXPECT_TRUE(AutoFade::IsFading);
    ASSERT_TRUE(arrive("Menu"));
    EXPECT_EQ(engine::prefs().getInt("NumCurrentLevel"), 1) << "first launch: level 1 current";
}

TEST_F(FrontDoor, FreshSelectorOpenTapPlaysLockedTapDoesNothing) {
    toSelector();
    // The loop below uses icon(n) without a null check, so it relies on the numbers 2 to 100 each
    // having an icon.
    ASSERT_EQ(ClassIconLevel::ArrIcons.size(), 100u);
    ClassIconLevel* one = icon(1);
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->isOpen);
    EXPECT_TRUE(one->isCurrent);
    for (int n = 2; n <= 100; ++n)
        EXPECT_FALSE(icon(n)->isOpen) << n;

    // The closed icon is tried first, because the tap on the open one leaves this scene and its
    // icons.
    tapAt(onScreen(icon(2)));
    eng.runFrames(5);
    EXPECT_FALSE(AutoFade::IsFading) << "a closed icon does nothing";
    EXPECT_EQ(active(), "Selector_1");

    tapAt(onScreen(one));
    ASSERT_TRUE(arrive("Story")) << "level 1 begins with the story";
}

// One long run on purpose: each stage starts from the scene and the saved keys that the stage
// before it left behind.
TEST_F(FrontDoor, WinNextOpensTheNewLevelWithItsFanfareAndTheBackKeyWalksToTheQuitQuestion) {
    toSelector();
    tapAt(onScreen(icon(1)));
    ASSERT_TRUE(arrive("Story"));
    // A touch finishes the comic; "next" falls in and leads on.
    tapAt({640, 360});
    eng.runFrames(150);
    tapUI("CanvasStory", "butNext");
    ASSERT_TRUE(arrive("level_001"));
    eng.runFrames(30);
    for (Egg* e : Egg::ArrEggsObjClass)
        e->isLive = false; // stands in for a disaster
    // The result is written about 0.1 s after the last egg is gone and the panel follows 2.5 s
    // later, some 156 frames in all, so 400 leaves room.
    ASSERT_TRUE(eng.runUntil([] { return ClassSliderPause::SliderPause.get() != nullptr; }, 400));
    // The pause panel and the win panel share the SliderPause slot; the cast gives null if an
    // ordinary pause panel was opened instead.
    auto* done = dynamic_cast<ClassSliderCompleteLevel*>(ClassSliderPause::SliderPause.get());
    ASSERT_NE(done, nullptr);
    // Waits for the panel's own flag, since the next button does not take clicks from the first
    // frame.
    ASSERT_TRUE(eng.runUntil([&] { return done->isAllowClickNext; }, 120));
    tapAt(done->butNext->getComponent<engine::UIRect>()->screenRect().center());
    ASSERT_TRUE(arrive("Selector_1"));
    EXPECT_TRUE(played("fanfarOpen")) << "the fanfare at once";
    ClassIconLevel* two = icon(2);
    ASSERT_NE(two, nullptr);
    // Must be checked before time runs on: on arrival level 2 is only waiting to be opened, and
    // the wait below sees it change.
    EXPECT_FALSE(two->isOpen);
    EXPECT_TRUE(icon(1)->picPassed->activeSelf());
    // 1.2 s later the salute, 19 physics steps after it the level opens and is current.
    ASSERT_TRUE(eng.runUntil([&] { return two->isOpen; }, 120));
    EXPECT_TRUE(two->isCurrent);
    EXPECT_FALSE(icon(1)->isCurrent);
    auto& p = engine::prefs();
    EXPECT_EQ(p.getInt("OpenLevel2"), 1);
    // The win stores the number of the level to open, here 2; once the selector has opened that
    // level the key is back to 0.
    EXPECT_EQ(p.getInt("NumLevelReadyForOpen"), 0);
    EXPECT_EQ(p.getInt("NumCurrentLevel"), 2);
    EXPECT_EQ(p.getInt("PassedLevel1"), 1);
    // A level that was played gets 1 here, while one passed by skipping gets 0 unless it already
    // had the mark.
    EXPECT_EQ(p.getInt("NoSkipLevel1"), 1);
    EXPECT_EQ(p.getInt("PassedLevel2"), 0);

    // Back: selector -> menu -> the quit question, which a second back key closes.
    eng.runFrames(40);
    // Scripted input is set for a coming frame and takes effect only when frames run, which arrive
    // does here.
    input->backKey(frame() + 1);
    ASSERT_TRUE(arrive("Menu"));
    eng.runFrames(5);
    // The counter is static and may hold counts from earlier tests, so only its growth from this
    // value is compared.
    const int shown = ClassSliderYesNoMain::CountShown;
    input->backKey(frame() + 1);
    eng.runFrames(3);
    EXPECT_EQ(ClassSliderYesNoMain::CountShown, shown + 1);
    EXPECT_EQ(ClassSliderYesNoMain::LastRequest.text, "Quit the game?");
    EXPECT_FALSE(eng.quitRequested()) << "asked, not quit";
    ASSERT_TRUE(eng.runUntil(
        [] {
            // The second back key waits until the question is the only slider and rests in the
            // center, so the result does not hang on how a key is handled during the move.
            return ClassBaseMenuSlider::ArrBaseMenuSliders.size() == 1 &&
                   ClassBaseMenuSlider::ArrBaseMenuSliders.back()->isStopedInCenterWas;
        },
        120));
    input->backKey(frame() + 1);
    ASSERT_TRUE(eng.runUntil([] { return ClassBaseMenuSlider::ArrBaseMenuSliders.empty(); }, 120));
    EXPECT_EQ(ClassSliderYesNoMain::CountShown, shown + 1) << "closing is not a new question";
    EXPECT_FALSE(eng.quitRequested());
}

TEST_F(FrontDoor, ALevelWithoutItsSceneShowsComingSoonAndReturns) {
    // The first number past the built levels, on the page that shows it (1-100, 101-215).
    const int n = levelcheck::levelCount() + 1;
    if (n > ClassFlags::CountLevels) GTEST_SKIP() << "every level of the game is built";
    const std::string page = n > 100 ? "Selector_2" : "Selector_1";
    engine::prefs().setInt("NumCurrentLevel", n);
    engine::prefs().setInt("OpenLevel" + std::to_string(n), 1);
    ASSERT_TRUE(engine::scenes().loadSceneNow(page));
    eng.runFrames(10);
    ClassIconLevel* i = icon(n);
    ASSERT_NE(i, nullptr);
    ASSERT_TRUE(i->isOpen);
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_LT(std::abs(i->gameObject()->position().y -
                       engine::Camera::main()->gameObject()->position().y),
              engine::Camera::main()->orthographicSize * 0.8f)
        << "the list shows the current level";
    i->clickSelect();
    ASSERT_TRUE(arrive("ComingSoon"));
    ASSERT_TRUE(arrive(page, 400)) << "back by itself after a few seconds";
}

} // namespace
