#include "game/disasters/ClassBee.h"

#include "engine/core/Fields.h"

TD_COMPONENT(ClassBee, ClassDestroyObjects) {
    f.field("curAim", &ClassBee::curAim);
}
