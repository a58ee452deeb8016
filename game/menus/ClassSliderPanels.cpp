/*
 * Binds the button messages of three sliding panels to their actions. Each awake runs the base
 * set-up and then registers its own handlers; the link buttons play the click sound and pass the
 * request to ClassLinks. Closing and the sound itself come from the base slider.
 */
#include "game/menus/ClassSliderPanels.h"

#include "engine/core/Fields.h"
#include "game/menus/ClassLinks.h"

TD_COMPONENT(ClassSliderCredits, ClassBaseMenuSlider) {}
TD_COMPONENT(ClassSliderSocial, ClassBaseMenuSlider) {}
TD_COMPONENT(ClassSliderRate, ClassBaseMenuSlider) {}

void ClassSliderCredits::awake() {
    ClassBaseMenuSlider::awake();
    onMessage("clickClose", [this] { clickClose(); });
}

void ClassSliderSocial::awake() {
    ClassBaseMenuSlider::awake();
    onMessage("clickClose", [this] { clickClose(); });
    onMessage("clickFacebook", [this] { clickFacebook(); });
    onMessage("clickTwitter", [this] { clickTwitter(); });
    onMessage("clickTarvel", [this] { clickTarvel(); });
    onMessage("clickRategame", [this] { clickRategame(); });
    onMessage("clickSharing", [this] { clickSharing(); });
}

void ClassSliderSocial::clickFacebook() {
    playClick();
    ClassLinks::clickFacebook();
}

void ClassSliderSocial::clickTwitter() {
    playClick();
    ClassLinks::clickTwitter();
}

void ClassSliderSocial::clickTarvel() {
    playClick();
    ClassLinks::clickTarvel();
}

void ClassSliderSocial::clickRategame() {
    playClick();
    ClassLinks::clickRate();
}

void ClassSliderRate::awake() {
    ClassBaseMenuSlider::awake();
    onMessage("clickClose", [this] { clickClose(); });
    onMessage("rateAgry", [this] { rateAgry(); });
}

// Closes the panel whether or not the store page opened, since clickRate reports no result. The
// social panel's rate button, by contrast, leaves its panel open.
void ClassSliderRate::rateAgry() {
    playClick();
    ClassLinks::clickRate();
    clickClose();
}
