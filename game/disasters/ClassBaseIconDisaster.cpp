#include "game/disasters/ClassBaseIconDisaster.h"

#include <algorithm>

#include "engine/core/Fields.h"

std::vector<engine::Ref<ClassBaseIconDisaster>> ClassBaseIconDisaster::ArrIconDisasterObjClass;

TD_COMPONENT(ClassBaseIconDisaster, ClassBaseGameObject) {}

void ClassBaseIconDisaster::ClearStatic() {
    LayerOrder = 2;
    IsMouseEventHappened = false;
}

void ClassBaseIconDisaster::start() {
    ClassBaseGameObject::start();
    ArrIconDisasterObjClass.emplace_back(this);
}

void ClassBaseIconDisaster::setDeactivate() {
    isActivate = false;
}

void ClassBaseIconDisaster::destroy() {
    auto& arr = ArrIconDisasterObjClass;
    // Dead handles go too: they belong to icons of an earlier level.
    arr.erase(std::remove_if(arr.begin(), arr.end(),
                             [this](const engine::Ref<ClassBaseIconDisaster>& r) {
                                 return !r || r.get() == this;
                             }),
              arr.end());
    ClassBaseGameObject::destroy();
}
