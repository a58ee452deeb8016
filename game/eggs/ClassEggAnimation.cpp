#include "game/eggs/ClassEggAnimation.h"

#include "engine/core/Fields.h"

TD_COMPONENT(ClassEggAnimation, ClassDestroyObjects) {}

int ClassEggAnimation::NumID_ForWardRobe = 0;

void ClassEggAnimation::ClearStaticVar() {
    NumID_ForWardRobe = 0;
}

void ClassEggAnimation::playAnim(const std::string& name) {
    lastAnim = name;
    // TODO(eggs): play the state on the egg's Animator once egg animations exist.
}
