#pragma once
// A piece of the level's ground. What eggs and holders need of it now: that it is ground.
// TODO(disasters): the cuts of the landslide and the shaking of the earthquake.
#include "game/world/ClassStaticObjects.h"

class ClassGround : public ClassStaticObjects {};
