#pragma once
// What a collision callback receives. Seen from the receiving side: `otherCollider` is ours,
// `collider`, `gameObject` and `rigidbody` belong to the other side.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody2D;

struct ContactPoint {
    Vec2 point;  // world position
    Vec2 normal; // points from the other collider towards ours
    float separation = 0;
};

struct Collision {
    Collider* collider = nullptr;          // the other collider
    Collider* otherCollider = nullptr;     // ours
    GameObject* gameObject = nullptr;      // the other collider's object (tag: gameObject->tag())
    Rigidbody2D* rigidbody = nullptr;      // the other's body, null for a lone static collider
    Rigidbody2D* otherRigidbody = nullptr; // ours, may be null
    // Our body's linear velocity minus the other's. On enter it is the velocity the bodies
    // had when the contact began, before the solver resolved the impact; on stay the current.
    Vec2 relativeVelocity;
    std::vector<ContactPoint> contacts;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

} // namespace engine
