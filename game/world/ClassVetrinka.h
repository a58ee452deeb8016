#pragma once
// An air streak of the wind: drifts across the screen with the wind and goes when it leaves.
#include "game/core/ClassBaseGameObject.h"

class ClassVetrinka : public ClassBaseGameObject {
public:
    void start() override;
    void update() override;

    float speed = 0;
};
