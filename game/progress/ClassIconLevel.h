#pragma once
// A level icon of the selector. For now it carries the level-progress keys only.
#include "game/progress/StoreKeys.h"

class ClassIconLevel : public ClassIconLevelKeys {};
