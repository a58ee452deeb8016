#include "game/progress/ClassLevelMenu.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"

TD_COMPONENT(ClassLevelMenu, ClassBaseGameObject) {}

engine::Ref<ClassLevelMenu> ClassLevelMenu::m_Instance;

ClassLevelMenu* ClassLevelMenu::Instance() {
    if (auto* m = m_Instance.get()) return m;
    if (engine::GameObject* o = engine::instantiate("levelMenu"))
        if (auto* m = o->getComponentInChildren<ClassLevelMenu>()) return m;
    // No template: a bare HUD keeps the level playable (the error was logged).
    return engine::Engine::current().createObject("levelMenu")->addComponent<ClassLevelMenu>();
}

void ClassLevelMenu::awake() {
    m_Instance = this;
}

void ClassLevelMenu::ShowNumLevel(int numLevel) {
    textLevel = "L-" + std::to_string(numLevel);
    textLevelBlack = textLevel;
}

void ClassLevelMenu::ShowSliderPause() {
    ClassLevelMenu* m = m_Instance.get();
    if (!m || m->sliderPause || m->sliderCompleteLevel) return;
    engine::GameObject* o = engine::instantiate("sliderPause");
    // Remember the request even without a template, so that it is made once.
    m->sliderPause = o ? o : m->gameObject();
}

void ClassLevelMenu::showSliderCompleteLevel() {
    isCompleteRequested = true;
    startRoutine(completeAfterStep());
}

engine::Routine ClassLevelMenu::completeAfterStep() {
    co_await engine::wait::fixedStep();
    engine::GameObject* o = engine::instantiate("sliderCompleteLevel");
    sliderCompleteLevel = o ? o : gameObject();
}
