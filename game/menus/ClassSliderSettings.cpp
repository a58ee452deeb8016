/*
 * Runs the settings panel: credits, clearing progress, the version text and a set of tap counters
 * that switch developer options. Each numbered tap area has its own counter, and tapping all four
 * main areas opens the levels as well. Level changes are written to the preferences, while most
 * switches live in ClassFlags.
 */
#include "game/menus/ClassSliderSettings.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Fields.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassFlags.h"
#include "game/progress/ClassIconLevel.h"

TD_COMPONENT(ClassSliderSettings, ClassBaseMenuSlider) {
    f.field("butCredits", &ClassSliderSettings::butCredits);
    f.field("butClear", &ClassSliderSettings::butClear);
    f.field("textVer", &ClassSliderSettings::textVer);
}

void ClassSliderSettings::awake() {
    ClassBaseMenuSlider::awake();
    onMessage("clickClose", [this] { clickClose(); });
    onMessage("clickCredits", [this] { clickCredits(); });
    onMessage("onClickClearProgress", [this] { onClickClearProgress(); });
    onMessage("click_1", [this] { click_1(); });
    onMessage("click_1_5", [this] { click_1_5(); });
    onMessage("click_2", [this] { click_2(); });
    onMessage("click_3", [this] { click_3(); });
    onMessage("click_4", [this] { click_4(); });
}

void ClassSliderSettings::start() {
    ClassBaseMenuSlider::start();
    if (auto* t = textVer.get()) t->text = ClassFlags::version;
}

void ClassSliderSettings::clickCredits() {
    playClick();
    AutoFade::LoadLevel("Credits", 0.5f, 0.5f, engine::Color::black());
}

void ClassSliderSettings::onClickClearProgress() {
    playClick();
    engine::instantiate("sliderClearProgress");
}

// Marks levels a to b, both included, as open, passed and not skipped through three keys each. A
// range with a above b writes nothing.
void ClassSliderSettings::OpenLevels(int a, int b) {
    auto& p = engine::prefs();
    for (int i = a; i <= b; ++i) {
        p.setInt(ClassIconLevel::openLevelKey(i), 1);
        p.setInt(ClassIconLevel::noSkipLevelKey(i), 1);
        p.setInt(ClassIconLevel::passedLevelKey(i), 1);
    }
}

void ClassSliderSettings::testClick() {
    // The four areas may be tapped in any order, and each needs just one tap. Once the panel is
    // closing, further taps must not run this again.
    if (!(isClick_1 && isClick_2 && isClick_3 && isClick_4) || isStartClose) return;
    // The last level opened is one below the count: a CountLevels of 50 opens 1 to 49.
    OpenLevels(1, ClassFlags::CountLevels - 1);
    clickClose();
}

void ClassSliderSettings::click_1() {
    isClick_1 = true;
    testClick();
    // The tap that reaches the threshold acts and sets the counter back to 0; with a threshold of
    // 5, that is the fifth tap. Taps need not be quick or consecutive, because nothing else resets
    // the counter.
    if (++g >= kTapsOpenLevels) {
        OpenLevels(1, kOpenLevelsTo);
        g = 0;
        clickClose();
    }
}

void ClassSliderSettings::click_2() {
    isClick_2 = true;
    testClick();
    if (++f >= kTapsNextButton) {
        // Changed in memory here without a preference entry. ClassDebugNexBtn reads it when it is
        // created.
        ClassFlags::IsDebugNextLevelVisible = !ClassFlags::IsDebugNextLevelVisible;
        f = 0;
        clickClose();
    }
}

void ClassSliderSettings::click_3() {
    isClick_3 = true;
    testClick();
    if (++r >= kTapsShowDebug) {
        ClassFlags::IsShowDebug = !ClassFlags::IsShowDebug;
        // Saved because the preloader sets the switch from this entry at start-up.
        engine::prefs().setInt(SHOW_DEBUG, ClassFlags::IsShowDebug ? 1 : 0);
        r = 0;
        clickClose();
    }
}

void ClassSliderSettings::click_4() {
    isClick_4 = true;
    testClick();
    if (++n >= kTapsClearButton) {
        // The panel stays open, so a clear button that has just appeared can be pressed.
        if (engine::GameObject* b = butClear.get()) b->setActive(!b->activeSelf());
        n = 0;
    }
}

// Stands apart from the four main areas: it sets no flag for testClick and counts only towards its
// own switch.
void ClassSliderSettings::click_1_5() {
    if (++noText >= kTapsNoText) {
        ClassFlags::IsNoText = !ClassFlags::IsNoText;
        noText = 0;
        clickClose();
    }
}
