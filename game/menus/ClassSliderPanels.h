#pragma once
// The small pop-up panels of the menus: credits, social links and the rate question. Each
// is a sliding panel whose buttons close it or open a link.
#include "game/progress/ClassBaseMenuSlider.h"

class ClassSliderCredits : public ClassBaseMenuSlider {
public:
    void awake() override;
};

class ClassSliderSocial : public ClassBaseMenuSlider {
public:
    void awake() override;
    void clickFacebook();
    void clickTwitter();
    void clickTarvel();
    void clickRategame();
    void clickSharing() {}
};

class ClassSliderRate : public ClassBaseMenuSlider {
public:
    void awake() override;
    void rateAgry();
};
