#pragma once
// Small buttons of the levels and the test scene that call the level controller's ways out
// or load a scene through the fade.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menus/ClassBaseAnimation.h"
#include "game/menus/ClassBaseButton.h"

namespace engine {
class UIButton;
}

// Restarts the level: a click of its canvas button or a press on its collider.
class ClassBtnReset : public engine::Component {
public:
    void start() override;
    void onMouseDown() override;
    void onDestroy() override;
    void click();

private:
    engine::Ref<engine::UIButton> button_;
};

// Its animator runs only when asked (animation events or buttons in the level data).
class ClassButReset : public ClassBaseAnimation {};

class ClassButtonReset : public ClassBaseButton {};

// Loads the next build index; hidden unless the developer switch shows it.
class ClassDebugNexBtn : public ClassBaseButton {
public:
    void awake() override;
    void onPointerUp() override;
};

// Loads the selector page "Selector_" followed by `numNextSelector`.
class ClassBtnNext100 : public ClassBaseButton {
public:
    void awake() override;
    void startGo();
    int numNextSelector = 1;
};

// The test scene's buttons.
class ClassTestMenu : public engine::Component {
public:
    void awake() override;
    static void testMenu();
    static void testSelector();
    static void testGame();
};
