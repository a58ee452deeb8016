#pragma once
// Small level pieces for swarm levels: a body that wakes when a bee (or anything) hits it, and
// invisible walls that keep bees out while a plank stands, while an object leans one way, or
// until a dynamite goes off.
#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
} // namespace engine

class ClassWakeUpFromBee : public engine::Component {
public:
    void onCollisionEnter(const engine::Collision& collision) override;
    engine::Ref<engine::Rigidbody2D> body;
};

// The z of an object's rotation as a quaternion about the view axis.
float RotationQuaternionZ(const engine::GameObject* o);

class ClassWallForBeeIfNoWater : public engine::Component {
public:
    void start() override;
    void fixedUpdate() override;
    engine::Ref<engine::BoxCollider2D> coll;
    engine::Ref<engine::GameObject> doska;
};

class wallForBeeLookRotation : public engine::Component {
public:
    void start() override;
    void fixedUpdate() override;
    engine::Ref<engine::BoxCollider2D> coll;
    engine::Ref<engine::GameObject> objectLookR;
};

class ClassWallBeeDestroyIfDinamitStart : public ClassBaseGameObject {
public:
    void update() override;
    engine::Ref<engine::GameObject> dinamit;
};
