#include "game/progress/ClassBaseMenuSlider.h"

#include <algorithm>

#include "engine/core/Fields.h"

TD_COMPONENT(ClassBaseMenuSlider, ClassBaseGameObject) {}

std::vector<ClassBaseMenuSlider*> ClassBaseMenuSlider::ArrBaseMenuSliders;

void ClassBaseMenuSlider::awake() {
    ArrBaseMenuSliders.push_back(this);
    isListed_ = true;
}

void ClassBaseMenuSlider::destroy() {
    if (isListed_) {
        std::erase(ArrBaseMenuSliders, this);
        isListed_ = false;
    }
    ClassBaseGameObject::destroy();
}
