#pragma once
// Joints between this object's Rigidbody2D and a connected one (or the world when none).
// Anchors are in each object's local space. The joint is made when both bodies exist and is
// rebuilt by `rebuild()`; it goes away with either body. A joint that cannot be made (no
// body here, a destroyed connected body) is refused and `error()` names the object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2Joint;
class b2World;
class b2Body;

namespace engine {

class Rigidbody2D;
class Physics2D;
namespace detail {
struct PhysicsImpl;
}

class Joint2D : public Component {
public:
    Ref<Rigidbody2D> connectedBody;
    Vec2 anchor;
    Vec2 connectedAnchor;
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;

    bool isConnected() const { return joint_ != nullptr; }
    const std::string& error() const { return error_; }
    void setConnectedBody(Rigidbody2D* body);
    void rebuild();

    void onEnable() override;
    void onDisable() override;

protected:
    friend class Physics2D;
    friend struct detail::PhysicsImpl;
    // Makes the Box2D joint between two bodies at the given world anchors.
    virtual b2Joint* make(b2World& world, b2Body* bodyA, b2Body* bodyB, Vec2 worldA,
                          Vec2 worldB) = 0;
    std::string where() const;
    b2Joint* joint_ = nullptr;
    std::string error_;
    bool pending_ = false;
    bool wantsBody_ = false; // a connected body was named when the joint was asked for
};

// Revolute joint: the bodies turn about the anchor.
class HingeJoint2D : public Joint2D {
public:
    bool useLimits = false;
    float lowerAngle = 0, upperAngle = 0; // degrees
    bool useMotor = false;
    float motorSpeed = 0; // degrees per second
    float maxMotorTorque = 10000;
    // Degrees: the connected body's turn against this one since the joint was made, in the
    // sense of the limits.
    float jointAngle() const;

protected:
    b2Joint* make(b2World& world, b2Body* bodyA, b2Body* bodyB, Vec2 worldA, Vec2 worldB) override;
};

// Weld joint: the bodies keep their relative position and angle.
class FixedJoint2D : public Joint2D {
protected:
    b2Joint* make(b2World& world, b2Body* bodyA, b2Body* bodyB, Vec2 worldA, Vec2 worldB) override;
};

} // namespace engine
