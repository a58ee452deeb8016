/*
 * Runs the panel's life and its exits. creation registers the panel in SliderPause, start pauses
 * the game and hides the HUD buttons, and arrival in the centre shows the coins. Selector, menu,
 * wardrobe and coin shop leave through resumeAndLeave, while reset and next go straight to the
 * level controller. The exits that need the controller look it up at click time and skip the call
 * when there is none.
 */
#include "game/progress/ClassSliderPause.h"

#include "engine/core/Engine.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassLevelController.h"
#include "game/menus/ClassLinks.h"
#include "game/progress/ClassLevelMenu.h"

TD_COMPONENT(ClassSliderPause, ClassBaseMenuSlider) {
    f.field("coinsCounter", &ClassSliderPause::coinsCounter);
}

engine::Ref<ClassSliderPause> ClassSliderPause::SliderPause;

void ClassSliderPause::awake() {
    ClassBaseMenuSlider::awake();
    // Button handlers, bound by name in the panel's template.
    onMessage("clickClose", [this] { clickClose(); });
    onMessage("clickReset", [this] { clickReset(); });
    onMessage("clickNextFromPause", [this] { clickNextFromPause(); });
    onMessage("clickSelector", [this] { clickSelector(); });
    onMessage("clicMenu", [this] { clicMenu(); });
    onMessage("clickWardrobe", [this] { clickWardrobe(); });
    onMessage("clickShopCoins", [this] { clickShopCoins(); });
    onMessage("clickRate", [this] { clickRate(); });
}

void ClassSliderPause::creation() {
    ClassBaseMenuSlider::creation();
    speedShow = kSpeedShow;
    SliderPause = this;
}

void ClassSliderPause::start() {
    ClassBaseMenuSlider::start();
    SetPauseResumeGameToAll(true);
    ClassLevelMenu::HideShowAllButtons(false);
    // The coins stay hidden during the slide; stopedInCenter turns them on.
    showCoins(false);
}

void ClassSliderPause::showCoins(bool on) {
    if (engine::GameObject* c = coinsCounter.get()) c->setActive(on);
}

void ClassSliderPause::stopedInCenter() {
    ClassBaseMenuSlider::stopedInCenter();
    showCoins(true);
}

void ClassSliderPause::clickClose() {
    // Once closing has begun, another press must not replay the sound or the HUD change.
    if (isStartClose) return;
    ClassBaseMenuSlider::clickClose();
    playClick();
    showCoins(false);
    ClassLevelMenu::HideShowAllButtons(true);
}

void ClassSliderPause::destroy() {
    // Another panel may have registered since, so only the current holder clears the reference.
    if (SliderPause.get() == this) SliderPause.reset();
    ClassBaseMenuSlider::destroy();
}

// AutoFade::IsFading, read right after exit, tells whether a scene change is under way. With no
// level controller, for example, the selector exit does nothing, and if no fade is running the
// game is paused again. The body lives in this source file, so code elsewhere cannot instantiate
// it with its own lambda.
template <class F> void ClassSliderPause::resumeAndLeave(F exit) {
    SetPauseResumeGameToAll(false);
    exit();
    if (!AutoFade::IsFading) SetPauseResumeGameToAll(true);
}

void ClassSliderPause::clickReset() {
    playClick();
    if (auto* lc = ClassLevelController::LevelController.get()) lc->RESET();
}

void ClassSliderPause::clickNextFromPause() {
    playClick();
    if (auto* lc = ClassLevelController::LevelController.get()) lc->NEXT_LEVEL_FROM_PAUSE();
}

void ClassSliderPause::clickSelector() {
    playClick();
    resumeAndLeave([] {
        if (auto* lc = ClassLevelController::LevelController.get()) lc->SELECTOR();
    });
}

void ClassSliderPause::clicMenu() {
    playClick();
    resumeAndLeave([] {
        if (auto* lc = ClassLevelController::LevelController.get()) lc->MENU();
    });
}

void ClassSliderPause::clickWardrobe() {
    playClick();
    resumeAndLeave([] { ClassLevelController::SHOP_WARDROBE(); });
}

void ClassSliderPause::clickShopCoins() {
    playClick();
    resumeAndLeave([] { ClassLevelController::SHOP_COINTS(); });
}

void ClassSliderPause::clickRate() {
    playClick();
    ClassLinks::clickRate();
}
