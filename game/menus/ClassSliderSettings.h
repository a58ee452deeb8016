#pragma once
// The settings panel: the version, the credits and clear-progress buttons, and hidden
// developer taps on invisible areas (open levels, debug switches, the no-text switch).
#include "game/progress/ClassBaseMenuSlider.h"
#include "game/progress/StoreKeys.h"

namespace engine {
class UILabel;
}

class ClassSliderSettings : public ClassBaseMenuSlider, public ClassSliderSettingsKeys {
public:
    static constexpr int kTapsOpenLevels = 10;  // click_1
    static constexpr int kTapsNextButton = 20;  // click_2
    static constexpr int kTapsShowDebug = 10;   // click_3
    static constexpr int kTapsClearButton = 10; // click_4
    static constexpr int kTapsNoText = 20;      // click_1_5
    static constexpr int kOpenLevelsTo = 99;

    void awake() override;
    void start() override;

    void clickCredits();
    void onClickClearProgress();
    void click_1();
    void click_1_5();
    void click_2();
    void click_3();
    void click_4();
    // Stores every level from a to b as open, played and passed without a skip.
    static void OpenLevels(int a, int b);

    engine::Ref<engine::GameObject> butCredits, butClear;
    engine::Ref<engine::UILabel> textVer;
    bool isClick_1 = false, isClick_2 = false, isClick_3 = false, isClick_4 = false;
    int g = 0, f = 0, r = 0, n = 0, noText = 0;

private:
    void testClick();
};
