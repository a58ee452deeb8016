#pragma once
// The keeper of the icon bar along the top of the screen: finds the level's icons (tag
// "disaster"), orders them left to right, lays them out from the top-left corner, keeps
// which are idle, selected or running, closes the gap when one is used up, and tells the
// level controller when a disaster is over and when the bar is empty.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ClassBaseGameObject.h"
#include "game/core/EventNames.h"

class ClassBaseIconDisaster;

class ClassIconController : public ClassBaseGameObject, public ClassIconControllerEvents {
public:
    using IconRef = engine::Ref<engine::GameObject>;
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };

    static engine::Ref<ClassIconController> IconController;
    static int coursVeter;    // wind direction: -1, 0 or +1
    static float RightXIcons; // world x just right of the bar's last icon

    void start() override;
    void destroy() override;

    void firstSortedIconDisasters();
    void sortedIconPosition(bool isFast);
    // The idle icon at `ind` (the last one when `ind` is past the end); null with none idle.
    engine::GameObject* getIcon(int ind) const;
    void iconSelected(engine::GameObject* sender);
    void iconUnselected(engine::GameObject* sender);
    void iconStarted(engine::GameObject* sender);
    void iconOver(engine::GameObject* sender);
    void stopAllDisastersIfLevelPassed();
    bool getIsExistsWorkedDisaster() const;

    // The layout rectangle of an icon: its sprite's world bounds, or a point without one.
    static Rect IconRect(engine::GameObject* icon);

    Rect rectIcon;
    float yIconPos = 0;
    float xStartIconPos = 0;
    std::vector<IconRef> arrAllIcons;
    std::vector<IconRef> arrSortedIconDisasters;
    std::vector<IconRef> arrIconDisasterSelected;

private:
    engine::Routine firstLayoutAfterOneStep();
    // Places the bar along the top of the screen as the camera now sees it.
    void layoutBar();
};
