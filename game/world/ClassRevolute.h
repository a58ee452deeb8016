#pragma once
// `ClassRevolute`: a hinge of the level data that pins the first body touching its circle to
// its own body, then becomes solid. `ClassJointWithGround`: a marker the level data places.
#include "game/core/ClassBaseGameObject.h"

namespace engine {
class Collider;
}

class ClassRevolute : public ClassBaseGameObject {
public:
    void onTriggerEnter(engine::Collider& other) override { touch(other); }
    void onTriggerStay(engine::Collider& other) override { touch(other); }

    bool isJointExists = false;

private:
    void touch(engine::Collider& other);
};

class ClassJointWithGround : public ClassBaseGameObject {};
