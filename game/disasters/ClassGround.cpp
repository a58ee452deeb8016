#include "game/disasters/ClassGround.h"

#include "engine/core/Fields.h"

TD_COMPONENT(ClassGround, ClassStaticObjects) {}
