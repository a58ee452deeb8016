#pragma once
// The pause panel: opened from the HUD's pause button, the back key or when the app loses
// focus. It pauses the game as soon as it starts, hides the HUD buttons while it is open and
// carries the ways out of the level.
#include "game/progress/ClassBaseMenuSlider.h"

class ClassSliderPause : public ClassBaseMenuSlider {
public:
    // The live pause or level-complete panel, or none: only one of them exists at a time.
    static engine::Ref<ClassSliderPause> SliderPause;

    static constexpr float kSpeedShow = 0.2f;

    void awake() override;
    void creation() override;
    void start() override;
    void clickClose() override;
    void stopedInCenter() override;
    void destroy() override;
    virtual void clickReset();

    void clickNextFromPause();
    void clickSelector();
    void clicMenu();
    void clickWardrobe();
    void clickShopCoins();
    void clickRate();

    engine::Ref<engine::GameObject> coinsCounter;

protected:
    // Resumes the game and leaves through `exit`; if the change was refused (no such scene
    // yet), the game pauses again so it never runs behind an open panel.
    template <class F> void resumeAndLeave(F exit);
    void showCoins(bool on);
};
