#pragma once
// The hub of a level scene: reads the level number, sizes the camera, turns the pointer into
// bus events, decides the win and the automatic restart, writes the result, and carries the
// exits of the level and a pool of sound sources for short effects.
#include <string_view>

#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"
#include "game/core/EventNames.h"

class ClassLevelController : public ClassBaseGameObject, public ClassLevelControllerEvents {
public:
    static constexpr std::string_view IS_WAS_FIRST_RESET = "IS_WAS_FIRST_RESET";

    // The controller of the current level; null between levels.
    static engine::Ref<ClassLevelController> LevelController;
    static int NumLevel;
    static int CountReset;
    static bool isMouseDown;
    static int TimeWaitLose;

    float k_MaxMinX = 1.2f;
    float k_MaxMinY = 1.2f;

    // Bounds beyond which objects count as out of the screen.
    float outScreenX = 0;
    float outScreenY = 0;
};
