/*
 * Drives the game-service sign-in button and the panel around it. A press, or an automatic
 * reconnect at start, goes through gameCenterActivate(), a short wait in fixed steps and
 * gameCenterAutorisation(), and ends in successAutorisation() when the service agrees. The saved
 * OrvilPlayWasAutorize value links the runs: success sets it to 1, signing out sets it to 0, and
 * start() reads it to decide on reconnecting. The panel's buttons reach their handlers through
 * messages registered in awake(). The remaining classes only show, hide or enable objects by
 * language and sign-in state.
 */
#include "game/services/ClassButtonOrvilPlay.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/services/GameService.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "game/services/ClassAchievements.h"
#include "game/text_sound/ClassLocalizeText.h"

TD_COMPONENT(ClassButtonOrvilPlay, ClassBaseButton) {
    f.field("butOwn", &ClassButtonOrvilPlay::butOwn);
    f.field("slider", &ClassButtonOrvilPlay::slider);
}
TD_COMPONENT(ClassSliderORV, ClassBaseMenuSlider) {
    f.field("arrObjHideIfAndroid", &ClassSliderORV::arrObjHideIfAndroid);
    f.field("arrObjHideIfIOS", &ClassSliderORV::arrObjHideIfIOS);
}
TD_COMPONENT(ClassButtonOrvilOut, ClassBaseButton) {
    f.field("ownBut", &ClassButtonOrvilOut::ownBut);
    f.field("slider", &ClassButtonOrvilOut::slider);
}
TD_COMPONENT(ClassOrvilplayButton, ClassBaseButton) {
    f.field("english", &ClassOrvilplayButton::english);
    f.field("spanish", &ClassOrvilplayButton::spanish);
    f.field("italian", &ClassOrvilplayButton::italian);
    f.field("french", &ClassOrvilplayButton::french);
    f.field("chiene", &ClassOrvilplayButton::chiene);
    f.field("portugal", &ClassOrvilplayButton::portugal);
    f.field("korean", &ClassOrvilplayButton::korean);
    f.field("german", &ClassOrvilplayButton::german);
    f.field("japanese", &ClassOrvilplayButton::japanese);
    f.field("rus", &ClassOrvilplayButton::rus);
}
TD_COMPONENT(ClassAutorisationButton, Component) {
    f.field("but", &ClassAutorisationButton::but);
}
TD_COMPONENT(ClassAppstoreButton, ClassBaseButton) {}

void ClassButtonOrvilPlay::awake() {
    ClassBaseButton::awake();
    if (!butOwn) butOwn = gameObject()->getComponent<engine::UIButton>();
    onMessage("clickSignIn", [this] { clickSignIn(); });
}

void ClassButtonOrvilPlay::start() {
    ClassBaseButton::start();
    // Reconnects only when the last saved outcome was a success and no session is open yet. A
    // failed attempt leaves the saved 1 alone, so the next start tries again.
    if (engine::prefs().getInt(OrvilPlayWasAutorize, 0) == 1 && !ClassAchievements::IsSignedIn()) {
        isAutomaticConnect = true;
        gameCenterActivate();
    }
}

void ClassButtonOrvilPlay::clickSignIn() {
    if (engine().scheduler().isRunning(signing_)) return; // a sign-in is under way
    // A press counts as the player's own wish, so the flag is cleared before either branch:
    // successAutorisation() reads it to decide whether the panel opens.
    isAutomaticConnect = false;
    if (ClassAchievements::IsSignedIn())
        successAutorisation();
    else
        gameCenterActivate();
}

// Disables the button for the whole attempt. Each way out of gameCenterAutorisation() that finds
// the button still alive must enable it again, or it would stay dead.
void ClassButtonOrvilPlay::gameCenterActivate() {
    if (auto* b = butOwn.get()) b->interactable = false;
    if (auto* s = engine::gameService()) s->activate();
    // The handle is kept so that clickSignIn() can tell that the wait is still running and ignore
    // a second press.
    signing_ = startRoutine(waitThenSignIn());
}

engine::Routine ClassButtonOrvilPlay::waitThenSignIn() {
    // The request goes out only after 19 fixed steps, counted from the activate() call, not in the
    // same call.
    for (int i = 0; i < kStepsBeforeSignIn; ++i)
        co_await engine::wait::fixedStep();
    signing_ = {};
    gameCenterAutorisation();
}

void ClassButtonOrvilPlay::gameCenterAutorisation() {
    auto* s = engine::gameService();
    // Without a service no answer will ever come, so the button is given back here and not in the
    // callback.
    if (!s) {
        if (auto* b = butOwn.get()) b->interactable = true;
        return;
    }
    // The answer may come after this button is gone.
    engine::Ref<ClassButtonOrvilPlay> self(this);
    s->signIn([self](bool ok) {
        // Done before the check on the button, because the achievements and the leaderboard need
        // updating even if the scene with the button has been left meanwhile.
        if (ok) ClassAchievements::UpdateAchievementsAndLeaderboards();
        auto* me = self.get();
        if (!me) return;
        if (!ok) {
            if (auto* b = me->butOwn.get()) b->interactable = true;
            return;
        }
        me->successAutorisation();
    });
}

void ClassButtonOrvilPlay::successAutorisation() {
    if (auto* b = butOwn.get()) b->interactable = true;
    // An automatic reconnect stays silent; only a sign-in asked for by a press opens the panel.
    if (!isAutomaticConnect) engine::instantiate(kPanel);
    engine::prefs().setInt(OrvilPlayWasAutorize, 1);
}

void ClassSliderORV::awake() {
    ClassBaseMenuSlider::awake();
    onMessage("onClickAchievements", [this] { onClickAchievements(); });
    onMessage("onClickLeaderboard", [this] { onClickLeaderboard(); });
    onMessage("clickClose", [this] { clickClose(); });
}

void ClassSliderORV::start() {
    ClassBaseMenuSlider::start();
    // Entries left empty in the scene are skipped, so the list may have gaps.
    for (auto& o : arrObjHideIfAndroid)
        if (o) o->setActive(false);
}

void ClassSliderORV::onClickAchievements() {
    ClassAchievements::ShowAchievements();
}

void ClassSliderORV::onClickLeaderboard() {
    ClassAchievements::ShowLeaderboard();
}

void ClassButtonOrvilOut::awake() {
    ClassBaseButton::awake();
    if (!ownBut) ownBut = gameObject()->getComponent<engine::UIButton>();
    onMessage("clickSignOut", [this] { clickSignOut(); });
}

// Saving 0 is what keeps start() of the sign-in button from reconnecting next time. The button is
// disabled at once, and the panel is closed last, if one is linked.
void ClassButtonOrvilOut::clickSignOut() {
    if (auto* s = engine::gameService()) s->signOut();
    if (auto* b = ownBut.get()) b->interactable = false;
    engine::prefs().setInt(ClassButtonOrvilPlayKeys::OrvilPlayWasAutorize, 0);
    if (auto* p = slider.get()) p->clickClose();
}

void ClassOrvilplayButton::start() {
    ClassBaseButton::start();
    gameObject()->setActive(true);
    engine::Ref<engine::GameObject>* all[] = {&english,  &spanish, &italian, &french,   &chiene,
                                              &portugal, &korean,  &german,  &japanese, &rus};
    // Everything is switched off first, so whatever was left active in the scene, at most one name
    // remains visible.
    for (auto* r : all)
        if (auto* o = r->get()) o->setActive(false);
    // English is the choice for each column without a case below. A listed language whose object
    // is not linked shows nothing, as its null replaces the English object.
    engine::GameObject* show = english.get();
    switch (ClassLocalizeText::CurrentColumn()) {
    case TextColumn::Chinese:
        show = chiene.get();
        break;
    case TextColumn::French:
        show = french.get();
        break;
    case TextColumn::German:
        show = german.get();
        break;
    case TextColumn::Italian:
        show = italian.get();
        break;
    case TextColumn::Japanese:
        show = japanese.get();
        break;
    case TextColumn::Korean:
        show = korean.get();
        break;
    case TextColumn::Portuguese:
        show = portugal.get();
        break;
    case TextColumn::Russian:
        show = rus.get();
        break;
    case TextColumn::Spanish:
        show = spanish.get();
        break;
    default:
        break;
    }
    if (show) show->setActive(true);
}

void ClassAutorisationButton::update() {
    auto* b = but.get();
    const bool on = ClassAchievements::IsSignedIn();
    // Runs on each update, so a sign-in or sign-out made elsewhere is picked up without a message.
    // The field is written only when it differs.
    if (b && b->interactable != on) b->interactable = on;
}

void ClassAppstoreButton::start() {
    ClassBaseButton::start();
    gameObject()->setActive(false);
}
