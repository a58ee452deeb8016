#include "game/core/ClassLevelController.h"

engine::Ref<ClassLevelController> ClassLevelController::LevelController;
int ClassLevelController::NumLevel = 0;
int ClassLevelController::CountReset = 0;
bool ClassLevelController::isMouseDown = false;
int ClassLevelController::TimeWaitLose = 0;
