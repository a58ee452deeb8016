#pragma once
// A streak of air sent across the screen by the wind: it drifts with the wind's direction at
// its own speed and leaves once off the screen.
#include "game/core/ClassBaseGameObject.h"

class ClassVetrinka : public ClassBaseGameObject {
public:
    void start() override;
    void update() override;

    float speed = 0;

    static constexpr float kMinSpeed = 0.15f;
    static constexpr float kMaxSpeed = 0.25f;
};
