#pragma once
// A wall whose collider is on only while another object stands nearly upright: tilted past
// `maxRotateEnabledTrue` (the z part of its rotation quaternion), the wall lets things pass, and
// its picture fades while it is open.
#include "engine/core/Ref.h"
#include "game/world/ClassStaticObjects.h"

namespace engine {
class Collider;
class GameObject;
} // namespace engine

class ClassWallEnabledIfRotateObjIs : public ClassStaticObjects {
public:
    void fixedUpdate() override; // physics step

    engine::Ref<engine::GameObject> loolObj;
    engine::Ref<engine::Collider> colider;
    float maxRotateEnabledTrue = 0;
};
