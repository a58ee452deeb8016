#pragma once
// The physics world of one Engine: made on first use by `Physics2D::of(engine)`, stepped at
// step 2 of the frame loop (after fixedUpdate), then contacts and triggers are dispatched.
// Queries and pointer events for game code and the input layer. No Box2D type shows here.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/InputFrame.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;
class GameObject;
class Collider;
namespace detail {
struct PhysicsImpl;
}

struct RaycastHit2D {
    Collider* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    explicit Physics2D(Engine& engine);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The world of `engine`, made and hooked into the loop on first use.
    static Physics2D& of(Engine& engine);
    static Physics2D& current();
    static Physics2D* find(Engine& engine); // null while none was made

    Vec2 gravity() const;
    void setGravity(Vec2 g);
    int velocityIterations = 8;
    int positionIterations = 3;

    // Queries. Colliders of objects being destroyed are left out.
    Collider* overlapPoint(Vec2 point, bool includeTriggers = true);
    std::vector<Collider*> overlapPointAll(Vec2 point, bool includeTriggers = true);
    Collider* overlapCircle(Vec2 center, float radius, bool includeTriggers = true);
    std::vector<Collider*> overlapCircleAll(Vec2 center, float radius, bool includeTriggers = true);
    // `size` is the full width and height; `angle` in degrees.
    Collider* overlapBox(Vec2 center, Vec2 size, float angle = 0, bool includeTriggers = true);
    std::vector<Collider*> overlapBoxAll(Vec2 center, Vec2 size, float angle = 0,
                                         bool includeTriggers = true);
    RaycastHit2D raycast(Vec2 origin, Vec2 direction,
                         float distance = std::numeric_limits<float>::infinity(),
                         bool includeTriggers = true);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction,
                                         float distance = std::numeric_limits<float>::infinity(),
                                         bool includeTriggers = true);

    // Pointer events. The collider under `world` (triggers included) whose object is drawn on
    // top: highest `drawOrderKey` when the render layer set one, ties and the fallback going
    // to the most recently created object.
    Collider* topmostColliderAt(Vec2 world);
    std::function<float(const GameObject&)> drawOrderKey;
    // Called by the input layer once a frame at the pointer phase. Finger semantics: the
    // pointer is over a collider only while pressed (and in its down and up frames).
    // Down goes to the collider under the pointer; up goes to the collider that got the down,
    // with up-as-button too when the pointer is still over it. Enter, over (every frame) and
    // exit follow the collider under the pointer. A canvas that took the pointer hides it.
    // Reads the frame's `held`, `down`, `up`, `world` and `overCanvas`.
    void dispatchPointer(const InputFrame& frame);

    // Pushes transforms moved from code into their bodies now (queries do this themselves).
    void syncTransforms();
    // One physics step of `dt` seconds: sync, solve, write back, dispatch callbacks.
    void step(float dt);
    // Bodies whose transform was set from code and written into Box2D so far; a body that
    // did not move is never written.
    uint64_t transformSyncCount() const;

    detail::PhysicsImpl& impl() { return *impl_; }

private:
    std::unique_ptr<detail::PhysicsImpl> impl_;
};

} // namespace engine
