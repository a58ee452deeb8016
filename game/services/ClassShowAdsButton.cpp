/*
 * Keeps the see-video buttons in step with ClassAdsReward::IsAdsReadyToShow. Each update calls the
 * virtual testInteractable(), which acts only on a change and also starts or stops the animator;
 * ClassButSkip overrides it to switch its texts and picture too. The jumping is a loop of its own:
 * butAnimation() starts a tween whose completion message calls butAnimation() again.
 */
#include "game/services/ClassShowAdsButton.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "game/core/ClassFlags.h"
#include "game/services/ClassAdsReward.h"

TD_COMPONENT(ClassButtonAds, ClassBaseButton) {}
TD_COMPONENT(ClassShowAdsButton, ClassButtonAds) {
    f.field("but", &ClassShowAdsButton::but);
    f.field("yMoveUp", &ClassShowAdsButton::yMoveUp);
}
TD_COMPONENT(ClassButSkip, ClassShowAdsButton) {}
TD_COMPONENT(ClassSkipWithNoAds, ClassBaseButton) {}

void ClassButtonAds::awake() {
    ClassBaseButton::awake();
    onMessage("clickSeeAds", [this] { clickSeeAds(); });
}

void ClassButtonAds::clickSeeAds() {
    // A disabled button swallows the message. An object without a UIButton lets it through.
    if (auto* b = gameObject()->getComponent<engine::UIButton>(); b && !b->interactable) return;
    if (auto* ads = ClassAdsReward::Instance()) ads->ShowVideoAd(false);
}

void ClassShowAdsButton::start() {
    ClassButtonAds::start();
    if (!but) but = gameObject()->getComponent<engine::UIButton>();
    gameObject()->setActive(ClassFlags::IsShowButtonsSeeAds);
    // The handler has to exist before the first jump, since the end of that tween is announced by
    // this message.
    onMessage("butAnimation", [this] { butAnimation(); });
    butAnimation();
}

void ClassShowAdsButton::butAnimation() {
    auto* b = but.get();
    if (!b || !b->interactable) return; // the jumping ends here
    engine::TweenOptions o;
    o.time = kPunchTime;
    o.delay = kPunchDelay;
    o.completeMessage = "butAnimation";
    // One round takes 3.0 s of delay plus 1.5 s of punch, 4.5 s in all. With yMoveUp at 0.4 the
    // jump is 0.4 * 100 = 40 pixels; with no video ready it is 0.
    const float up = ClassAdsReward::IsAdsReadyToShow ? yMoveUp * kPixelsPerUnit : 0;
    engine::tween::punchPosition(gameObject(), {0, up, 0}, o);
}

void ClassShowAdsButton::update() {
    testInteractable();
}

void ClassShowAdsButton::followAnimatorSpeed(bool interactable) {
    // Speed 0 freezes the animation at its current pose, and 1 lets it go on from there.
    if (auto* a = gameObject()->getComponent<engine::Animator>()) a->speed = interactable ? 1 : 0;
}

void ClassShowAdsButton::testInteractable() {
    auto* b = but.get();
    if (!b || b->interactable == ClassAdsReward::IsAdsReadyToShow) return;
    b->interactable = ClassAdsReward::IsAdsReadyToShow;
    followAnimatorSpeed(b->interactable);
}

void ClassButSkip::start() {
    ClassShowAdsButton::start();
    // Replaces the visibility that the base start() has just set from another flag, so it must
    // come after that call.
    gameObject()->setActive(ClassFlags::IsShowButtonSkip);
    // The frame step only changes the looks along with the state, so a button laid out as
    // not interactable would otherwise show its texts until a video came and went.
    if (auto* b = but.get()) showLooks(b->interactable);
}

void ClassButSkip::testInteractable() {
    // With this debug flag on, the state and looks set up at start stay as they are, whether or
    // not a video is ready.
    if (ClassFlags::IsDebugNextLevelVisible) return;
    auto* b = but.get();
    if (!b || b->interactable == ClassAdsReward::IsAdsReadyToShow) return;
    const bool on = ClassAdsReward::IsAdsReadyToShow;
    b->interactable = on;
    showLooks(on);
    followAnimatorSpeed(on);
}

void ClassButSkip::showLooks(bool on) {
    for (const char* child : {"Text", "Text2", "arrow"})
        if (auto* c = gameObject()->find(child)) c->setActive(on);
    if (auto* img = gameObject()->getComponent<engine::UIImage>()) img->setEnabled(on);
}
