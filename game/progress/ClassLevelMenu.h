#pragma once
// The in-level HUD. So far only what the level controller asks of it: the level number, the
// pause panel and the level-complete panel, each made from its template. Buttons, labels and
// the panels' own behaviour come with the HUD's work.
#include <string>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/ClassBaseGameObject.h"

class ClassLevelMenu : public ClassBaseGameObject {
public:
    static engine::Ref<ClassLevelMenu> m_Instance;
    // The HUD; made from the template "levelMenu" when the scene has none.
    static ClassLevelMenu* Instance();

    void awake() override;

    void ShowNumLevel(int numLevel);
    // Opens the pause panel ("sliderPause") unless a pause or level-complete panel exists.
    static void ShowSliderPause();
    // One physics step later, makes the level-complete panel ("sliderCompleteLevel").
    void showSliderCompleteLevel();

    // What the two level labels read (the labels themselves come with the HUD).
    std::string textLevel;
    std::string textLevelBlack;

    engine::Ref<engine::GameObject> sliderPause;
    engine::Ref<engine::GameObject> sliderCompleteLevel;
    bool isCompleteRequested = false;

private:
    engine::Routine completeAfterStep();
};
