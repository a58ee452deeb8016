#pragma once
// Base of every pop-up panel. So far only the list of open panels, which the game core counts
// as open dialogs; the sliding, pausing and closing come with the HUD's work.
#include <vector>

#include "game/core/ClassBaseGameObject.h"

class ClassBaseMenuSlider : public ClassBaseGameObject {
public:
    // Every panel that exists, in order of creation; the last is the topmost.
    static std::vector<ClassBaseMenuSlider*> ArrBaseMenuSliders;

    void awake() override;
    void destroy() override;

private:
    bool isListed_ = false;
};
