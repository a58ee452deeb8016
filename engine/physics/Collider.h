#pragma once
// Colliders: the shapes bodies collide with. A collider joins the body of the nearest enabled
// Rigidbody2D on its object or an ancestor; without one it gets a static body of its own.
// Shapes are sized by the object's world scale and rebuilt at the next physics step when that
// scale, the collider's size fields or its offset change. Bad geometry is refused: the
// collider gets no shape and `error()` says why, naming the object. A disabled collider with
// a static body of its own keeps that body switched off (no contacts, not found by queries)
// and switches it back on where its object then is, rebuilding only a changed shape.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Fixture;

namespace engine {

class Physics2D;
class Rigidbody2D;
namespace detail {
struct BodyLink;
struct PhysicsImpl;
// The components of one object that hear this collider's contacts, kept while the object's
// component list stays the same (physics components themselves never listen).
struct ListenerList {
    const GameObject* obj = nullptr;
    uint32_t version = 0;                            // the object's components version when filled
    bool collisionStay = false, triggerStay = false; // some listener overrides the hook
    std::vector<Component*> listeners;
};
} // namespace detail

// A convex piece or circle or segment in the collider object's local space.
struct ColliderShape {
    enum class Kind { Polygon, Circle, Edge } kind = Kind::Polygon;
    std::vector<Vec2> points; // polygon outline or edge ends
    Vec2 center;              // circle
    float radius = 0;         // circle, before world scale
};

class Collider : public Component {
public:
    // Fields.
    bool isTrigger = false;
    float density = 1.0f;
    float friction = 0.4f; // used while no shared material is set
    float bounciness = 0.0f;
    Vec2 offset;
    // Shared surface; when set it wins over `friction` and `bounciness`.
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial;

    PhysicsMaterial2D material() const {
        return sharedMaterial ? *sharedMaterial : PhysicsMaterial2D{friction, bounciness};
    }
    // This collider's own copy of its material (made from the current one on first use).
    PhysicsMaterial2D& privateMaterial();

    Rigidbody2D* attachedRigidbody() const { return rb_; }
    bool hasShape() const { return link_ && !fixtures_.empty(); }
    const std::string& error() const { return error_; }
    bool overlapPoint(Vec2 world) const;
    // The collider's pieces as world-space outlines, circles as polygons of `circleSides`.
    std::vector<std::vector<Vec2>> worldPolygons(int circleSides = 16) const;
    // What the physics would refuse in this collider's shape at its object's current
    // transform ("" when none), naming the collider and its object; the content check uses
    // it on objects that never run.
    std::string checkShape() const;
    // The pieces in the object's local space, before its world scale, or an error text.
    std::string localShapes(std::vector<ColliderShape>& out) const { return makeShapes(out); }
    // Applies changed fields now instead of at the next physics step.
    void refresh();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    // The collider's pieces in its object's local space, or an error text.
    virtual std::string outline(std::vector<ColliderShape>& out) const = 0;
    // The pieces of `outline`, checked as Box2D will see them on this collider's body.
    std::string makeShapes(std::vector<ColliderShape>& out) const;
    virtual bool geometryChanged() const = 0;
    // The material, density or trigger flag differs from what the fixtures were given.
    bool surfaceChanged() const {
        return density != builtDensity_ || isTrigger != builtTrigger_ ||
               !(material() == builtMaterial_);
    }
    virtual void keepGeometry() = 0;
    std::string where() const; // "BoxCollider2D on \"name\""

private:
    friend class Physics2D;
    friend struct detail::PhysicsImpl;
    void setLink(detail::BodyLink* link);
    // The contact dispatch reads these four together: keep them adjacent.
    Rigidbody2D* rb_ = nullptr;         // the body's, cached for the contact dispatch
    GameObject* bodyObject_ = nullptr;  // the body's object when it is not ours
    detail::ListenerList listeners_[2]; // own object, body's object
    detail::BodyLink* link_ = nullptr;
    detail::BodyLink* parked_ = nullptr; // own static body, switched off while disabled
    std::vector<b2Fixture*> fixtures_;   // on the parked body while disabled
    std::string error_;
    uint64_t key_ = 0; // transform key relative to the body's object
    Vec3 builtScale_{1, 1, 1};
    PhysicsMaterial2D builtMaterial_;
    float builtDensity_ = 1.0f;
    bool builtTrigger_ = false;
    bool multi_ = false; // several fixtures: pairs are counted across them
    bool registered_ = false;
    uint32_t serial_ = 0;
};

class BoxCollider2D : public Collider {
public:
    Vec2 size{1, 1};

protected:
    std::string outline(std::vector<ColliderShape>& out) const override;
    bool geometryChanged() const override {
        return size != built_.first || offset != built_.second;
    }
    void keepGeometry() override { built_ = {size, offset}; }

private:
    std::pair<Vec2, Vec2> built_;
};

class CircleCollider2D : public Collider {
public:
    float radius = 0.5f;

protected:
    std::string outline(std::vector<ColliderShape>& out) const override;
    bool geometryChanged() const override {
        return radius != built_.first || offset != built_.second;
    }
    void keepGeometry() override { built_ = {radius, offset}; }

private:
    std::pair<float, Vec2> built_;
};

// Any simple outline; a concave one is split into convex pieces.
class PolygonCollider2D : public Collider {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

protected:
    std::string outline(std::vector<ColliderShape>& out) const override;
    bool geometryChanged() const override {
        return points != builtPoints_ || offset != builtOffset_;
    }
    void keepGeometry() override {
        builtPoints_ = points;
        builtOffset_ = offset;
    }

private:
    std::vector<Vec2> builtPoints_;
    Vec2 builtOffset_;
};

// A polyline of two-sided segments. A `closed` one outlines an area (a rock drawn from a
// polygon): its last point joins the first, and an outline that no polygon collider could
// take (too few corners, no area, crossing itself) is refused.
class EdgeCollider2D : public Collider {
public:
    std::vector<Vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool closed = false;

protected:
    std::string outline(std::vector<ColliderShape>& out) const override;
    bool geometryChanged() const override {
        return points != builtPoints_ || offset != builtOffset_ || closed != builtClosed_;
    }
    void keepGeometry() override {
        builtPoints_ = points;
        builtOffset_ = offset;
        builtClosed_ = closed;
    }

private:
    std::vector<Vec2> builtPoints_;
    Vec2 builtOffset_;
    bool builtClosed_ = false;
};

} // namespace engine
