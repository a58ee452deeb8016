/*
 * Connects small level and test buttons to scene changes. Resets and the way back to the selector
 * go through the current level controller, while the other jumps load a scene directly through
 * AutoFade. Where a controller is needed but none exists, the press does nothing.
 */
#include "game/menus/ClassLevelButtons.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassFlags.h"
#include "game/core/ClassLevelController.h"
#include "game/progress/ClassIconLevel.h"

TD_COMPONENT(ClassBtnReset, Component) {}
TD_COMPONENT(ClassButReset, ClassBaseAnimation) {}
TD_COMPONENT(ClassButtonReset, ClassBaseButton) {}
TD_COMPONENT(ClassDebugNexBtn, ClassBaseButton) {}
TD_COMPONENT(ClassBtnNext100, ClassBaseButton) {
    f.field("numNextSelector", &ClassBtnNext100::numNextSelector);
}
TD_COMPONENT(ClassTestMenu, Component) {}

void ClassBtnReset::start() {
    // Kept so that onDestroy can detach the handler from the same button. An object without a
    // canvas button still reacts through its collider.
    button_ = gameObject()->getComponent<engine::UIButton>();
    if (auto* b = button_.get()) b->onClick = [this] { click(); };
}

void ClassBtnReset::onMouseDown() {
    click();
}

void ClassBtnReset::onDestroy() {
    // The handler captures this component: it must not outlive it.
    if (auto* b = button_.get()) b->onClick = nullptr;
}

void ClassBtnReset::click() {
    if (auto* lc = ClassLevelController::LevelController.get()) lc->RESET();
}

void ClassDebugNexBtn::awake() {
    ClassBaseButton::awake();
    // The switch is read once, on creation, so toggling it in the settings does not affect a
    // button that already exists.
    if (!ClassFlags::IsDebugNextLevelVisible) gameObject()->setActive(false);
}

void ClassDebugNexBtn::onPointerUp() {
    ClassBaseButton::onPointerUp();
    // From build index 5 this tries 6; if 6 is not a level scene, as after the last level, the
    // selector opens instead.
    const int next = engine::scenes().activeSceneIndex() + 1;
    if (ClassIconLevel::HasLevelScene(next))
        AutoFade::LoadLevelByInd(next);
    else if (auto* lc = ClassLevelController::LevelController.get())
        lc->SELECTOR();
}

void ClassBtnNext100::awake() {
    ClassBaseButton::awake();
    onMessage("startGo", [this] { startGo(); });
}

void ClassBtnNext100::startGo() {
    AutoFade::LoadLevel("Selector_" + std::to_string(numNextSelector));
}

void ClassTestMenu::awake() {
    // The handlers capture nothing because the test methods are static.
    onMessage("testMenu", [] { testMenu(); });
    onMessage("testSelector", [] { testSelector(); });
    onMessage("testGame", [] { testGame(); });
}

void ClassTestMenu::testMenu() {
    AutoFade::LoadLevel("Menu");
}

void ClassTestMenu::testSelector() {
    AutoFade::LoadLevel("Selector");
}

void ClassTestMenu::testGame() {
    AutoFade::LoadLevel("Level_1-s");
}
