#pragma once
// Holders of eggs. `ClassHomutEgg` clamps an egg to the other body its trigger overlaps and
// fades away once either is gone. `ClassHomutEggToGround` keeps an egg still while ground
// lies under it and lets it fall a few physics steps after the ground has gone.
#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"

namespace engine {
class Collider;
class FixedJoint2D;
class GameObject;
class Rigidbody2D;
} // namespace engine

class ClassHomutEgg : public ClassBaseGameObject {
public:
    void update() override; // frame step
    void onTriggerEnter(engine::Collider& other) override { touch(other); }
    void onTriggerStay(engine::Collider& other) override { touch(other); }
    void destroy() override;

    engine::Ref<engine::Rigidbody2D> body1;
    engine::Ref<engine::Rigidbody2D> body2;
    engine::Ref<engine::Rigidbody2D> eggBody;
    engine::Ref<engine::Rigidbody2D> otherBody;
    engine::Ref<engine::FixedJoint2D> joint;
    bool isJointExists = false;
    bool isStartDestroy = false;

private:
    void touch(engine::Collider& other);
    void makeJoint();
};

class ClassHomutEggToGround : public engine::Component {
public:
    void start() override;
    void fixedUpdate() override; // physics step

    engine::Ref<engine::GameObject> gameObjEgg;
    bool isGroundHere = true;
    int timeLive = 0;

private:
    // Whether a ground piece overlaps this holder's box now. Asked of the world rather than
    // heard from the trigger: a held egg is kinematic and static ground never reports to it.
    bool groundInside() const;
};
