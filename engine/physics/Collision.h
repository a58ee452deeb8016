#pragma once
// What a collision callback receives. Seen from the receiving side: `otherCollider` is ours,
// `collider`, `gameObject` and `rigidbody` belong to the other side.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody2D;
namespace detail {
struct PhysicsImpl;
}

struct ContactPoint {
    Vec2 point;  // world position
    Vec2 normal; // points from the other collider towards ours
    float separation = 0;
};

// The contact points of a collision, read like a const vector. On a stay they are worked out
// the first time they are read: most receivers never look at them, and a pile has thousands of
// resting contacts every step. A copy always holds the points themselves.
class ContactList {
public:
    ContactList() = default;
    ContactList(const ContactList& o) : points_(o.points()) {}
    ContactList(ContactList&& o) : points_(std::move(o.take())) {}
    ContactList& operator=(const ContactList& o) {
        if (this != &o) {
            const auto& p = o.points();
            fill_ = nullptr;
            points_ = p;
        }
        return *this;
    }
    ContactList& operator=(ContactList&& o) {
        if (this != &o) {
            auto& p = o.take();
            fill_ = nullptr;
            points_ = std::move(p);
        }
        return *this;
    }

    size_t size() const { return points().size(); }
    bool empty() const { return points().empty(); }
    const ContactPoint& operator[](size_t i) const {
        TD_ASSERT(i < points().size(), "contact point index in range");
        return points()[i];
    }
    const ContactPoint& at(size_t i) const { return points().at(i); }
    const ContactPoint& front() const {
        TD_ASSERT(!points().empty(), "a contact point to take");
        return points().front();
    }
    const ContactPoint& back() const {
        TD_ASSERT(!points().empty(), "a contact point to take");
        return points().back();
    }
    std::vector<ContactPoint>::const_iterator begin() const { return points().begin(); }
    std::vector<ContactPoint>::const_iterator end() const { return points().end(); }
    operator const std::vector<ContactPoint>&() const { return points(); }

    // For collisions made by hand (tools, tests).
    void push_back(const ContactPoint& p) {
        points();
        points_.push_back(p);
    }
    void clear() {
        fill_ = nullptr;
        points_.clear();
    }

private:
    friend struct detail::PhysicsImpl;
    using Fill = void (*)(const void* source, std::vector<ContactPoint>& out);
    const std::vector<ContactPoint>& points() const {
        if (fill_) {
            Fill f = fill_;
            fill_ = nullptr;
            f(source_, points_);
        }
        return points_;
    }
    std::vector<ContactPoint>& take() {
        points();
        return points_;
    }
    void defer(Fill f, const void* source) {
        points_.clear();
        fill_ = f;
        source_ = source;
    }
    mutable std::vector<ContactPoint> points_;
    mutable Fill fill_ = nullptr;
    const void* source_ = nullptr;
};

struct Collision {
    Collider* collider = nullptr;          // the other collider
    Collider* otherCollider = nullptr;     // ours
    GameObject* gameObject = nullptr;      // the object of the other's body, or of the other
                                           // collider when it has none (tag: gameObject->tag())
    Rigidbody2D* rigidbody = nullptr;      // the other's body, null for a lone static collider
    Rigidbody2D* otherRigidbody = nullptr; // ours, may be null
    // Our body's linear velocity minus the other's. On enter it is the velocity the bodies
    // had when the contact began, before the solver resolved the impact; on stay the current.
    Vec2 relativeVelocity;
    ContactList contacts;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

} // namespace engine
