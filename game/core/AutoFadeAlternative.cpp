/*
 * Drives a black panel's alpha from one number, Timer. start() finds the panel and picks the
 * initial value, update() lowers Timer while FromStart is set and raises it while ToEnd is set,
 * and apply() writes it to the image. Generate() only sets up the closing fade; the scene load is
 * requested by a later update().
 */
#include "game/core/AutoFadeAlternative.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/ui/UI.h"

TD_COMPONENT(AutoFadeAlternative, Component) {
    f.field("SpeedOfFade", &AutoFadeAlternative::SpeedOfFade);
    f.field("ToLevel", &AutoFadeAlternative::ToLevel);
    f.field("ToEnd", &AutoFadeAlternative::ToEnd);
    f.field("FromStart", &AutoFadeAlternative::FromStart);
}

void AutoFadeAlternative::start() {
    engine::GameObject* p = engine().findWithTag("AutoFadeAlternative");
    if (p) MainBlackWhitePanel = p->getComponent<engine::UIImage>();
    if (!MainBlackWhitePanel) {
        engine::log::error("Script *-AutoFadeAlternative-* is missing fade object! Variable name: "
                           "MainBlackWhitePanel");
        engine::log::warn("Script *-AutoFadeAlternative-* requirement: if *AutoFadeAlternative* "
                          "tag doesnt exist, so create it! Important requirement!");
    }
    Timer = FromStart ? 1.0f : 0.0f;
    // A zero speed would leave Timer where it is, and the fade would never finish. At the default
    // 0.5 a full fade takes about 2 seconds.
    if (SpeedOfFade == 0) SpeedOfFade = kDefaultSpeed;
}

void AutoFadeAlternative::apply() {
    if (auto* img = MainBlackWhitePanel.get()) img->color = {0, 0, 0, Timer};
}

void AutoFadeAlternative::update() {
    const float dt = engine().time().deltaTime;
    if (FromStart) {
        if (Timer >= 0) {
            Timer -= dt * SpeedOfFade;
        } else {
            FromStart = false;
            // Reached on the update after Timer drops below 0; the clear panel is then switched
            // off.
            if (auto* img = MainBlackWhitePanel.get()) img->setEnabled(false);
        }
        apply();
    }
    if (ToEnd) {
        if (Timer <= 1) {
            Timer += dt * SpeedOfFade;
        } else if (!loadAsked_) {
            loadAsked_ = true; // once: the load happens at the end of the frame
            engine::scenes().loadScene(ToLevel);
        }
        apply();
    }
}

void AutoFadeAlternative::Generate(float SpeedOfFadeVoid, int LevelVoid) {
    SpeedOfFade = SpeedOfFadeVoid;
    ToLevel = LevelVoid;
    // The opening fade leaves the image disabled, so it must be enabled again for the closing one
    // to show.
    if (auto* img = MainBlackWhitePanel.get()) img->setEnabled(true);
    ToEnd = true;
}

void AutoFadeAlternative::Generate_Alternative(int LevelVoid) {
    Generate(kDefaultSpeed, LevelVoid);
}
