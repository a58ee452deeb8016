// The main menu on its real scene: the first launch's current level, the back key with and
// without a panel open, the fly-in elements, the drifting clouds; and the screen parts that
// menu and selector share.
#include <string>

#include <gtest/gtest.h>

#include "tests/scenarios/MenuRig.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/content/SceneManager.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "game/core/ClassFlags.h"
#include "game/menus/ClassBasePartStory.h"
#include "game/menus/ClassCanvasMainMenu.h"
#include "game/menus/ClassScreenParts.h"
#include "game/menus/ClassSliderYesNoMain.h"
#include "game/progress/ClassBaseMenuSlider.h"

namespace {

// openMenu loads the scene afresh on each call, so calling it twice in a test stands for leaving
// the menu and coming back. Its ASSERT_TRUE leaves only the helper and not the calling test, and
// the two frames let the scene's components start before anything is checked.
struct MainMenu : scenario::MenuRig {
    void openMenu() {
        ASSERT_TRUE(engine::scenes().loadSceneNow("Menu"));
        eng.runFrames(2);
    }
};

TEST_F(MainMenu, FirstLaunchMakesLevel1CurrentAndAnExistingValueStays) {
    openMenu();
    EXPECT_EQ(engine::prefs().getInt("NumCurrentLevel"), 1);
    // 37 differs from the first-launch value 1, so a menu that wrote its default on every load
    // would be caught by the second visit.
    engine::prefs().setInt("NumCurrentLevel", 37);
    openMenu();
    EXPECT_EQ(engine::prefs().getInt("NumCurrentLevel"), 37);
}

TEST_F(MainMenu, SmashedEggCounterShowsTheStoredTotal) {
    // The total goes into the store before the scene loads, because the label is checked after
    // only the two frames that openMenu runs.
    engine::prefs().setInt("COUNT_BROKEN_EGGS1", 1234);
    openMenu();
    ASSERT_NE(ClassCanvasMainMenu::MainMenu.get(), nullptr);
    EXPECT_EQ(ClassCanvasMainMenu::MainMenu->textSmashEggs->text, "1234");
}

TEST_F(MainMenu, BackKeyWithAPanelOpenClosesItAndWithNoneAsksBeforeQuitting) {
    openMenu();
    ClassCanvasMainMenu::MainMenu->onClickSettings();
    // The key is sent only after the settings panel has come to rest in the centre. The predicate
    // tests for an empty list first, since back() on an empty container is undefined.
    ASSERT_TRUE(eng.runUntil(
        [] {
            auto& l = ClassBaseMenuSlider::ArrBaseMenuSliders;
            return !l.empty() && l.back()->isStopedInCenterWas;
        },
        120));
    // CountShown is a running static count, so the test remembers its value and compares against
    // that instead of expecting 0 or 1.
    const int shown = ClassSliderYesNoMain::CountShown;
    input->backKey(frame() + 1);
    ASSERT_TRUE(eng.runUntil([] { return ClassBaseMenuSlider::ArrBaseMenuSliders.empty(); }, 120));
    EXPECT_EQ(ClassSliderYesNoMain::CountShown, shown) << "the key went to the panel";

    // The slider list is empty now, so the same key has to raise the quit question. The count goes
    // up by one, while quitting is not requested until the answer is given.
    input->backKey(frame() + 1);
    eng.runFrames(2);
    EXPECT_EQ(ClassSliderYesNoMain::CountShown, shown + 1);
    EXPECT_FALSE(eng.quitRequested());
    ASSERT_TRUE(eng.runUntil(
        [] {
            // The reference may still be null in the first frames of the wait, hence the check
            // before the component is fetched.
            auto* d = ClassSliderYesNoMain::SliderYesNoMain.get();
            return d && d->getComponent<ClassSliderYesNoMain>()->panel()->isStopedInCenterWas;
        },
        120));
    ClassSliderYesNoMain::SliderYesNoMain->getComponent<ClassSliderYesNoMain>()->panel()->clickOk();
    eng.runFrames(1);
    EXPECT_TRUE(eng.quitRequested()) << "yes quits";
}

TEST_F(MainMenu, FlyInElementsParkOutsideThenTweenHomeOnce) {
    openMenu();
    engine::GameObject* plate = eng.find("CanvasMainMenu")->find("NameMenu");
    engine::GameObject* panel = eng.find("CanvasMainMenu")->find("PanelButtons");
    auto* plateFly = plate->getComponent<ClassNameMenu>();
    auto* panelFly = panel->getComponent<ClassMovePanelButtonMenu>();
    ASSERT_TRUE(plateFly && panelFly);
    // The name plate has no pause: parked above the screen and tweening from the first frame.
    EXPECT_TRUE(plateFly->isWaitABitWas);
    EXPECT_TRUE(plateFly->isTweenStart);
    // Local positions are measured from the canvas' centre, so y above 360 is past the top edge
    // and y below -360 is past the bottom one.
    EXPECT_GT(plate->localPosition().y, 360) << "above the canvas' top";
    EXPECT_EQ(plate->localScale().x, 1);
    // The panel waits its 0.3 s below the screen.
    EXPECT_FALSE(panelFly->isTweenStart);
    EXPECT_LT(panel->localPosition().y, -360);
    // At 60 frames a second, 30 frames are 0.5 s, which is longer than the panel's 0.3 s pause.
    // The 120 frames after that let both tweens run out.
    eng.runFrames(30);
    EXPECT_TRUE(panelFly->isTweenStart);
    eng.runFrames(120);
    EXPECT_NEAR(plate->localPosition().y, plateFly->homePos.y, 0.5);
    EXPECT_NEAR(panel->localPosition().y, panelFly->homePos.y, 0.5);
    EXPECT_FALSE(engine::tween::isTweening(plate));
    // The plate is at home already. A second start has to be ignored, or the element would fly in
    // again in front of the player.
    plateFly->startTween();
    EXPECT_FALSE(engine::tween::isTweening(plate)) << "it never tweens twice";
}

TEST_F(MainMenu, ThePlayButtonBeatsFromTheStart) {
    openMenu();
    engine::GameObject* play = eng.find("CanvasMainMenu")->find("PanelButtons/butPlay");
    ASSERT_NE(play, nullptr);
    auto* beat = play->getComponent<ClassButtonPlay>();
    ASSERT_NE(beat, nullptr);
    ASSERT_TRUE(beat->anim);
    EXPECT_EQ(beat->anim->speed, 1) << "playing, not held like other animations";
    float least = 10, most = 0;
    for (int f = 0; f < 120; ++f) {
        eng.runFrames(1);
        least = std::min(least, play->localScale().x);
        most = std::max(most, play->localScale().x);
    }
    EXPECT_GT(most, 1.05f) << "it grows on the beat";
    EXPECT_LT(least, 1.01f) << "and comes back";
}

TEST_F(MainMenu, CreateFinishPutsEveryElementHome) {
    openMenu();
    eng.runFrames(1);
    // Only three frames, about 0.05 s, have passed since the load, so the panel is still in its
    // 0.3 s pause. The exact comparison below shows that CreateFinish places the elements at
    // homePos itself and does not leave them to a tween.
    ClassBasePartStory::CreateFinish();
    for (auto* e : ClassBasePartStory::Arr) {
        EXPECT_EQ(e->gameObject()->localPosition().x, e->homePos.x);
        EXPECT_EQ(e->gameObject()->localPosition().y, e->homePos.y);
    }
    // The size check also proves that the loop above had elements to look at, as an empty list
    // would have passed it.
    EXPECT_EQ(ClassBasePartStory::Arr.size(), 2u);
    ASSERT_TRUE(engine::scenes().loadSceneNow("Preloader"));
    EXPECT_TRUE(ClassBasePartStory::Arr.empty()) << "destroyed elements leave the list";
    EXPECT_EQ(ClassNameMenu::NameMenu.get(), nullptr);
}

TEST_F(MainMenu, CloudsDriftAFixedStepAFrameAndWrap) {
    openMenu();
    auto* cloud = eng.find("oblMenu1");
    ASSERT_NE(cloud, nullptr);
    auto* obl = cloud->getComponent<ClassOblMenu>();
    const float x0 = cloud->position().x;
    eng.runFrames(10);
    // Ten frames of 0.005 units move the cloud 0.05 units to the left.
    EXPECT_NEAR(cloud->position().x, x0 - 10 * 0.005f, 1e-4);
    // Only x is changed, to a place where the next frame has to wrap. The cloud must then stand
    // exactly at startPosX, so no drift step is added in the wrapping frame.
    cloud->setPosition({-9.328f, cloud->position().y, cloud->position().z});
    eng.runFrames(1);
    EXPECT_FLOAT_EQ(cloud->position().x, obl->startPosX);
}

TEST_F(MainMenu, PreloaderShowsDebugOnlyWhenStored) {
    // The scene is loaded again for each value, as the flag is read from the store during the
    // load. The text is filled in both cases, and only the object's active state differs.
    for (int flag : {0, 1}) {
        engine::prefs().setInt("SHOW_DEBUG", flag);
        ASSERT_TRUE(engine::scenes().loadSceneNow("Preloader"));
        eng.runFrames(1);
        EXPECT_EQ(ClassFlags::IsShowDebug, flag == 1);
        engine::GameObject* t = eng.find("Preloader")->find("textDebug");
        EXPECT_EQ(t->activeSelf(), flag == 1);
        EXPECT_EQ(t->getComponent<engine::UILabel>()->text, "ClassPreloader Start");
    }
    // The flag is static and outlives the fixture, so it is put back for the tests that run after
    // this one.
    ClassFlags::IsShowDebug = false;
}

TEST_F(MainMenu, BackgroundTileHoldsItsPictureOnlyOnScreen) {
    ASSERT_TRUE(engine::scenes().loadSceneNow("ComingSoon"));
    engine::GameObject* o = eng.createObject("tile");
    o->addComponent<engine::UIImage>();
    auto* tile = o->addComponent<ClassBaseFonSelector>();
    // The name and height are set before the first frame runs, so the tile's first visibility
    // check already works with them.
    tile->nameFon = "fonSelector";
    tile->heightFon = 2;
    eng.runFrames(1);
    EXPECT_TRUE(tile->isActive) << "on screen: shown (also when the picture is missing)";
    o->setPosition({0, 50, 0});
    eng.runFrames(1);
    EXPECT_FALSE(tile->isActive);
    // Off the screen the tile gives up both its picture reference and the sprite name. Moving it
    // back afterwards shows that this can be undone.
    EXPECT_EQ(tile->picFon, nullptr);
    EXPECT_TRUE(o->getComponent<engine::UIImage>()->sprite.empty());
    o->setPosition({0, 0, 0});
    eng.runFrames(1);
    EXPECT_TRUE(tile->isActive);
}

} // namespace
