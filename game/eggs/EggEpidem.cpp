#include "game/eggs/EggEpidem.h"

#include "engine/core/Fields.h"

TD_COMPONENT(EggEpidem, ClassEggAnimation) {}
