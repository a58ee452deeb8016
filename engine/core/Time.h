#pragma once
// Clock values of the running frame. Game time stops with timeScale 0; real time does not.
#include <cstdint>

namespace engine {

struct Time {
    double time = 0;         // game time since start, scaled
    double unscaledTime = 0; // real time since start
    double fixedTime = 0;    // game time at the current physics step
    float deltaTime = 0;     // this frame, scaled
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    int maxStepsPerFrame = 5;
    // Wall-clock seconds the physics steps of one frame may take before the rest of the frame's
    // debt is dropped (0: no limit). A window keeps answering its close and back keys while
    // Box2D grinds through a pile of overlapping bodies; headless runs keep 0 and stay exact.
    double stepBudget = 0;
    uint64_t frameCount = 0;     // frames begun so far
    uint64_t fixedStepCount = 0; // physics steps run so far
    bool inFixedStep = false;
};

} // namespace engine
