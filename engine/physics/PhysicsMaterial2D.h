#pragma once
// Surface of a collider. Colliders share one by pointer; `Collider::privateMaterial()` gives a
// single collider its own copy so tuning it leaves the others alone.
namespace engine {

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
    bool operator==(const PhysicsMaterial2D&) const = default;
};

} // namespace engine
