#pragma once
// A simulated body. Its fields are live: set `velocity`, `bodyType`, `mass`... from code and
// the body takes them before the next physics step; after each step the body writes its
// velocity back into them and moves its object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace detail {
struct BodyLink;
struct PhysicsImpl;
} // namespace detail
class Physics2D;

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetection2D { Discrete = 0, Continuous = 1 };

class Rigidbody2D : public Component {
public:
    // Fields. `bodyType`: 0 dynamic, 1 kinematic, 2 static. `collisionDetection`: 0 discrete,
    // 1 continuous (also against other moving bodies).
    int bodyType = 0;
    float mass = 1.0f;        // total mass; with useAutoMass it reads the body's own
    bool useAutoMass = false; // mass from the colliders' densities and areas
    float gravityScale = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    Vec2 velocity;
    float angularVelocity = 0; // degrees per second
    bool freezeRotation = false;
    int collisionDetection = 0;

    BodyType type() const { return static_cast<BodyType>(bodyType); }
    void setType(BodyType t) { bodyType = static_cast<int>(t); }
    bool isKinematic() const { return type() == BodyType::Kinematic; }

    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    void sleep();
    void wakeUp();
    bool isAwake() const;
    bool isSleeping() const { return !isAwake(); }
    Vec2 position() const; // world position of the body's origin
    Vec2 worldCenterOfMass() const;
    float inertia() const;
    Vec2 pointVelocity(Vec2 worldPoint) const;
    // Turns the body's object (world rotation in degrees) without writing the body: the body
    // keeps its own angle, which the next step writes back to the object as always. For a
    // body whose turning changes nothing in the simulation (one circle about its origin) this
    // shows a turn at no cost to the physics.
    void setObjectRotation(float deg);

    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2D;
    friend struct detail::PhysicsImpl;
    void push(); // fields into the body, where they changed
    // Some field differs from what the body was last given (push() has work to do).
    bool fieldsChanged() const {
        const Applied& a = applied_;
        return bodyType != a.bodyType || mass != a.mass || useAutoMass != a.useAutoMass ||
               gravityScale != a.gravityScale || drag != a.drag || angularDrag != a.angularDrag ||
               freezeRotation != a.freezeRotation || collisionDetection != a.collisionDetection ||
               velocity != a.velocity || angularVelocity != a.angularVelocity;
    }
    void pull();        // velocities from the body into the fields
    void applyMass();   // after the colliders changed
    void readApplied(); // a new body: record what it holds, so push() sends every difference
    struct Applied {
        int bodyType = -1;
        float mass = 0, gravityScale = 0, drag = 0, angularDrag = 0;
        bool useAutoMass = false, freezeRotation = false;
        int collisionDetection = -1;
        Vec2 velocity;
        float angularVelocity = 0;
    } applied_;
    detail::BodyLink* link_ = nullptr;
};

} // namespace engine
