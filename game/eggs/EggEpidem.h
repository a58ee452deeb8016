#pragma once
// The egg's side of the epidemic. So far only its event name.
#include "game/core/EventNames.h"
#include "game/eggs/ClassEggAnimation.h"

class EggEpidem : public ClassEggAnimation, public EggEpidemEvents {};
