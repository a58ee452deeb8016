#pragma once
// The burst of flame where a meteor lands: shakes the camera, sets on fire at once whatever
// it touches, and lives for its short animation (or until the flood's water reaches it).
#include "game/core/ClassBaseGameObject.h"

namespace engine {
class Collider;
}

class ClassBlowFire : public ClassBaseGameObject {
public:
    ClassBlowFire();

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    // Its animation ends here.
    void onEnd();

    bool isStartDestroy = false;

    // The camera's shake.
    static constexpr float kShakeTime = 1;
    static constexpr float kShakeStrength = 0.225f;
    static constexpr int kShakeVibrato = 11;
    static constexpr float kShakeRandomness = 45;
    static constexpr float kFadeStep = 0.03f;

private:
    void burn(engine::Collider& other);
};
