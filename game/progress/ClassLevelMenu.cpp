/*
 * Runs the in-level display: awake registers the object in m_Instance and binds the button
 * messages of the template to the onClick handlers, which open panels, request a video or hand
 * over to the level controller. Two routines wait one physics step before acting: one chooses the
 * visible buttons from the level number, the other makes the level-complete panel.
 * HideDisasterTimer and HideShowAllButtons find the display through m_Instance and do nothing
 * while none is registered.
 */
#include "game/progress/ClassLevelMenu.h"
#include "game/services/ClassAdsReward.h"

#include "engine/audio/Audio.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/ui/UI.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassGameManager.h"
#include "game/core/ClassLevelController.h"
#include "game/menus/ClassBaseButton.h"
#include "game/menus/UiSounds.h"
#include "game/progress/ClassSliderPause.h"

TD_COMPONENT(ClassLevelMenu, ClassBaseGameObject) {
    f.field("butPause", &ClassLevelMenu::butPause);
    f.field("butAds", &ClassLevelMenu::butAds);
    f.field("butShop", &ClassLevelMenu::butShop);
    f.field("butSkip", &ClassLevelMenu::butSkip);
    f.field("butSkipNoAds", &ClassLevelMenu::butSkipNoAds);
    f.field("butIconPromo", &ClassLevelMenu::butIconPromo);
    f.field("objForHideIfRunTimer1", &ClassLevelMenu::objForHideIfRunTimer1);
    f.field("objForHideIfRunTimer2", &ClassLevelMenu::objForHideIfRunTimer2);
    f.field("textLevel", &ClassLevelMenu::textLevel);
    f.field("textLevelBlack", &ClassLevelMenu::textLevelBlack);
    f.field("soundClick", &ClassLevelMenu::soundClick);
}

engine::Ref<ClassLevelMenu> ClassLevelMenu::m_Instance;

namespace {
void setObjectActive(engine::UIButton* b, bool on) {
    if (b) b->gameObject()->setActive(on);
}
} // namespace

// A registered HUD is returned first, so the template is instantiated only when m_Instance is
// empty. The component is then searched for among the children, since it need not sit on the
// template's root.
ClassLevelMenu* ClassLevelMenu::Instance() {
    if (auto* m = m_Instance.get()) return m;
    if (engine::GameObject* o = engine::instantiate("levelMenu"))
        if (auto* m = o->getComponentInChildren<ClassLevelMenu>()) return m;
    // No template: a bare HUD keeps the level playable (the error was logged).
    return engine::Engine::current().createObject("levelMenu")->addComponent<ClassLevelMenu>();
}

void ClassLevelMenu::awake() {
    // Has to come before HideDisasterTimer below, which finds this HUD through m_Instance and
    // would return without doing anything.
    m_Instance = this;
    // The back key is watched for the whole run from here on.
    AutoFade::Instance();
    ui_sounds::orDefault(soundClick, ui_sounds::kClick);
    audioSours = gameObject()->addComponent<engine::AudioSource>();
    if (engine::GameObject* t = gameObject()->find("Canvas/timer"))
        textTimerDisaster = t->getComponent<engine::UILabel>();
    // The label must be looked up before this call, otherwise the timer would not be cleared and
    // hidden at the start.
    HideDisasterTimer();
    // Button handlers, bound by name in the template.
    onMessage("onClickPause", [this] { onClickPause(); });
    onMessage("onClickAds", [this] { onClickAds(); });
    onMessage("onClickSkip", [this] { onClickSkip(); });
    onMessage("onClickWardrobe", [this] { onClickWardrobe(); });
    onMessage("onClickShop", [this] { onClickShop(); });
    startRoutine(setButtonsAfterStep());
}

engine::Routine ClassLevelMenu::setButtonsAfterStep() {
    // NumLevel is read only after this step, so a value set in the meantime is the one that
    // counts.
    co_await engine::wait::fixedStep();
    const int n = ClassLevelController::NumLevel;
    if (n <= kLastLevelWithoutShop) {
        for (auto* b :
             {butAds.get(), butShop.get(), butSkip.get(), butSkipNoAds.get(), butIconPromo.get()})
            setObjectActive(b, false);
    } else {
        // From level 3 on, the video and promo buttons take turns: level 3 is odd and shows
        // butIconPromo, level 4 is even and shows butAds. The shop and skip buttons keep the state
        // they already have.
        const bool even = n % 2 == 0;
        setObjectActive(butAds.get(), even);
        setObjectActive(butIconPromo.get(), !even);
    }
}

void ClassLevelMenu::update() {
    ClassBaseGameObject::update();
    if (ClassGameManager::GetIsBackButtonHappenForSience()) ShowSliderPause();
}

void ClassLevelMenu::destroy() {
    // Only the registered HUD clears the reference; if a newer one has taken it over in its awake,
    // the newer one stays registered.
    if (m_Instance.get() == this) m_Instance.reset();
    ClassBaseGameObject::destroy();
}

void ClassLevelMenu::ShowNumLevel(int numLevel) {
    const std::string s = "L-" + std::to_string(numLevel);
    if (auto* t = textLevel.get()) t->text = s;
    if (auto* t = textLevelBlack.get()) t->text = s;
}

void ClassLevelMenu::ShowSliderPause() {
    if (ClassSliderPause::SliderPause) return;
    engine::instantiate("sliderPause");
}

void ClassLevelMenu::showSliderCompleteLevel() {
    if (isCompleteRequested) return; // one panel per level, however the win was reported
    // Set before the routine starts, so a second call during the step of waiting is turned away
    // too. Nothing in this class sets it back.
    isCompleteRequested = true;
    startRoutine(completeAfterStep());
}

engine::Routine ClassLevelMenu::completeAfterStep() {
    co_await engine::wait::fixedStep();
    sliderCompleteLevel = engine::instantiate("sliderCompleteLevel");
}

void ClassLevelMenu::HideDisasterTimer() {
    ClassLevelMenu* m = m_Instance.get();
    if (!m) return;
    // The label and the two objects take opposite states: hiding the timer brings both objects
    // back, and any of the three may be unset.
    if (auto* t = m->textTimerDisaster.get()) {
        t->text.clear();
        t->gameObject()->setActive(false);
    }
    if (auto* o = m->objForHideIfRunTimer1.get()) o->setActive(true);
    if (auto* o = m->objForHideIfRunTimer2.get()) o->setActive(true);
}

void ClassLevelMenu::HideShowButton(engine::UIButton* but, bool valueIsShow) {
    // The enabled flag doubles as the record of the last request, so repeating the same value does
    // not start the fade again. A button without a ClassBaseButton changes its flag but does not
    // fade.
    if (!but || but->enabled() == valueIsShow) return;
    but->setEnabled(valueIsShow);
    if (auto* b = but->gameObject()->getComponent<ClassBaseButton>()) {
        if (valueIsShow)
            b->startAlphaTo1(false, kButtonFadeStep);
        else
            b->startAlphaTo0(false, kButtonFadeStep);
    }
}

void ClassLevelMenu::HideShowAllButtons(bool valueIsShow) {
    ClassLevelMenu* m = m_Instance.get();
    if (!m) return;
    // butSkip and butSkipNoAds are not in this list and stay as they are.
    for (auto* b : {m->butPause.get(), m->butShop.get(), m->butAds.get(), m->butIconPromo.get()})
        HideShowButton(b, valueIsShow);
}

void ClassLevelMenu::playClick(float volume) {
    ui_sounds::play(audioSours.get(), soundClick, volume);
}

void ClassLevelMenu::onClickPause() {
    playClick(1);
    ShowSliderPause();
}

void ClassLevelMenu::onClickAds() {
    playClick(1);
    if (auto* ads = ClassAdsReward::Instance()) ads->ShowVideoAd(false);
}

void ClassLevelMenu::onClickSkip() {
    // Without a level controller the tap has no effect, and unlike the other handlers this one
    // plays no click.
    if (auto* lc = ClassLevelController::LevelController.get()) {
        if (lc->isLevelPassed) return; // the panel is already on its way
        lc->levelPassed(0);
        lc->ShowSliderCompleteLevel();
    }
}

void ClassLevelMenu::onClickWardrobe() {
    playClick(1);
    ClassLevelController::SHOP_WARDROBE();
}

void ClassLevelMenu::onClickShop() {
    playClick(1);
    ClassLevelController::SHOP_COINTS();
}
