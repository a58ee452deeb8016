// The facade of the physics world: its place in the loop, the step, queries and the pointer.
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/PhysicsImpl.h"

namespace engine {

using detail::fromB2;
using detail::PhysicsImpl;
using detail::toB2;

// The hook captures `this`, so the object must stay at one address while hooked; copying is
// deleted for that reason too. The fixed step length is read on each call, so a change to it takes
// effect at the next step.
Physics2D::Physics2D(Engine& engine) : impl_(std::make_unique<PhysicsImpl>(engine, *this)) {
    impl_->hook =
        engine.addHook(Phase::PhysicsStep, [this] { step(impl_->engine.time().fixedDeltaTime); });
}

Physics2D::~Physics2D() {
    // Without this the engine would go on calling a lambda whose `this` is gone.
    impl_->engine.removeHook(impl_->hook);
}

Physics2D& Physics2D::of(Engine& engine) {
    if (auto* p = engine.service<Physics2D>()) return *p;
    // The engine owns the world, and registering it as a service is what lets the next `of` or
    // `find` return this one instead of making a second.
    auto& p = engine.own<Physics2D>(engine);
    engine.setService<Physics2D>(&p);
    return p;
}

Physics2D& Physics2D::current() {
    return of(Engine::current());
}
Physics2D* Physics2D::find(Engine& engine) {
    return engine.service<Physics2D>();
}

Vec2 Physics2D::gravity() const {
    return fromB2(impl_->world.GetGravity());
}
void Physics2D::setGravity(Vec2 g) {
    impl_->world.SetGravity(toB2(g));
}
uint64_t Physics2D::transformSyncCount() const {
    return impl_->transformSyncs;
}

void Physics2D::syncTransforms() {
    auto& im = *impl_;
    // Set during a step and its callbacks. A query made from a collision callback therefore skips
    // the sync and sees the bodies as the step left them, without transforms changed since.
    if (im.busy) return;
    im.busy = true;
    im.preStep(false);
    im.busy = false;
    im.flushIdle();
}

// The guard stays up from the sync to the end of dispatch, so a callback that calls `step` again
// returns at once instead of nesting. Callbacks are sent after `world.Step` has returned, because
// Box2D locks its world while solving and bodies cannot be created or destroyed then.
void Physics2D::step(float dt) {
    auto& im = *impl_;
    if (im.busy) return;
    im.busy = true;
    im.preStep(true);
    ++im.steps;
    // Static bodies neither move nor touch each other: with nothing else in the world the
    // step only has to pair up new fixtures, which a step of no time does without walking
    // every body through the solver (a menu of a hundred colliders).
    im.world.Step(im.canMove ? dt : 0.0f, velocityIterations, positionIterations);
    // Forces act for one step only. When nothing can move, this walk over every body is skipped as
    // well.
    if (im.canMove) im.world.ClearForces();
    im.postStep();
    im.collectStays();
    im.dispatch();
    im.busy = false;
}

// ---- queries ----

namespace {

// The filter shared by overlap queries and ray casts. A fixture without a collider is rejected, as
// is one whose object is being destroyed but still has its body in the world.
bool usable(const b2Fixture* f, bool includeTriggers) {
    if (!includeTriggers && f->IsSensor()) return false;
    Collider* c = PhysicsImpl::colliderOf(f);
    return c && !c->gameObject()->isDestroying();
}

// Receives the fixtures whose bounding boxes meet the query box and keeps those that pass `test`.
// Returning true asks Box2D for the next candidate, false ends the query.
struct AabbCollect : b2QueryCallback {
    std::function<bool(b2Fixture*)> test;
    std::vector<Collider*> out;
    bool firstOnly = false;
    bool ReportFixture(b2Fixture* f) override {
        if (!test(f)) return true;
        Collider* c = PhysicsImpl::colliderOf(f);
        // A collider may own several fixtures, so it can be reported more than once but is listed
        // once.
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return !firstOnly;
    }
};

std::vector<Collider*> queryShape(b2World& world, const b2Shape& shape, const b2Transform& xf,
                                  bool includeTriggers, bool firstOnly) {
    AabbCollect q;
    q.firstOnly = firstOnly;
    // Meeting boxes do not prove contact, so each candidate gets an exact test. Every child is
    // tried because a chain shape has one per segment.
    q.test = [&](b2Fixture* f) {
        if (!usable(f, includeTriggers)) return false;
        for (int ci = 0; ci < f->GetShape()->GetChildCount(); ++ci)
            if (b2TestOverlap(&shape, 0, f->GetShape(), ci, xf, f->GetBody()->GetTransform()))
                return true;
        return false;
    };
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    world.QueryAABB(&q, box);
    // `out` is a member, not a local, so a plain return would copy the vector.
    return std::move(q.out);
}

std::vector<Collider*> queryPoint(b2World& world, Vec2 p, bool includeTriggers, bool firstOnly) {
    AabbCollect q;
    q.firstOnly = firstOnly;
    b2Vec2 bp = toB2(p);
    // `TestPoint` is false for edge shapes, which have no inside, so a point query does not find
    // them.
    q.test = [&](b2Fixture* f) { return usable(f, includeTriggers) && f->TestPoint(bp); };
    b2AABB box;
    // The tree is searched with a box, so the point is widened by 0.0001 each way; the exact test
    // above still uses the point itself.
    box.lowerBound = bp - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = bp + b2Vec2(1e-4f, 1e-4f);
    world.QueryAABB(&q, box);
    return std::move(q.out);
}

b2PolygonShape boxShape(Vec2 size, float angle) {
    b2PolygonShape s;
    // `SetAsBox` takes half extents. The lower bound keeps a zero or negative size from giving a
    // degenerate polygon. The angle is built into the corners, which is why callers pass a
    // transform without rotation.
    s.SetAsBox(std::max(size.x * 0.5f, b2_linearSlop), std::max(size.y * 0.5f, b2_linearSlop),
               b2Vec2(0, 0), angle * kDeg2Rad);
    return s;
}

} // namespace

std::vector<Collider*> Physics2D::overlapPointAll(Vec2 point, bool includeTriggers) {
    syncTransforms();
    return queryPoint(impl_->world, point, includeTriggers, false);
}
Collider* Physics2D::overlapPoint(Vec2 point, bool includeTriggers) {
    syncTransforms();
    // Stops at the first collider Box2D reports, in tree order; `topmostColliderAt` is the one
    // that respects drawing order.
    auto v = queryPoint(impl_->world, point, includeTriggers, true);
    return v.empty() ? nullptr : v.front();
}

std::vector<Collider*> Physics2D::overlapCircleAll(Vec2 center, float radius,
                                                   bool includeTriggers) {
    syncTransforms();
    b2CircleShape s;
    // A negative radius is treated as 0, which makes the circle a single point.
    s.m_radius = std::max(radius, 0.0f);
    b2Transform xf(toB2(center), b2Rot(0));
    return queryShape(impl_->world, s, xf, includeTriggers, false);
}
Collider* Physics2D::overlapCircle(Vec2 center, float radius, bool includeTriggers) {
    auto v = overlapCircleAll(center, radius, includeTriggers);
    return v.empty() ? nullptr : v.front();
}

std::vector<Collider*> Physics2D::overlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                bool includeTriggers) {
    syncTransforms();
    b2PolygonShape s = boxShape(size, angle);
    b2Transform xf(toB2(center), b2Rot(0));
    return queryShape(impl_->world, s, xf, includeTriggers, false);
}
Collider* Physics2D::overlapBox(Vec2 center, Vec2 size, float angle, bool includeTriggers) {
    auto v = overlapBoxAll(center, size, angle, includeTriggers);
    return v.empty() ? nullptr : v.front();
}

namespace {
// Steers the cast through its return value: -1 ignores the fixture, 1 goes on at full length, and
// a fraction cuts the ray there. In nearest mode a hit at 0.6 shortens the ray, so a later report
// at 0.3 can only be nearer and replaces it; the last one kept is the nearest.
struct RayCollect : b2RayCastCallback {
    bool includeTriggers = true;
    bool all = false;
    float length = 0;
    std::vector<RaycastHit2D> hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        if (!usable(f, includeTriggers)) return -1;
        RaycastHit2D h{PhysicsImpl::colliderOf(f), fromB2(p), fromB2(n), fraction * length,
                       fraction};
        if (all) {
            hits.push_back(h);
            return 1;
        }
        hits.assign(1, h);
        return fraction;
    }
};

// The nearest hit, or with `all` every hit in the order Box2D reports them.
std::vector<RaycastHit2D> castRay(b2World& world, Vec2 origin, Vec2 direction, float distance,
                                  bool includeTriggers, bool all) {
    Vec2 dir = direction.normalized();
    // Written as `!(distance > 0)` so that NaN is turned away along with zero and negative
    // distances. Box2D must not be given a ray of no length.
    if (dir == Vec2() || !(distance > 0)) return {};
    // Box2D wants a finite segment; a kilometre is past any level.
    float len = std::isfinite(distance) ? distance : 1000.0f;
    RayCollect rc;
    rc.includeTriggers = includeTriggers;
    rc.all = all;
    rc.length = len;
    world.RayCast(&rc, toB2(origin), toB2(origin + dir * len));
    return std::move(rc.hits);
}
} // namespace

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                bool includeTriggers) {
    syncTransforms();
    auto hits = castRay(impl_->world, origin, direction, distance, includeTriggers, true);
    // Box2D reports hits in tree order, not along the ray. The loop below relies on this sort.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    // One hit per collider: its nearest.
    std::vector<RaycastHit2D> out;
    // With the nearest first, the first hit seen of a collider is the one to keep: A at 0.2, B at
    // 0.3 and A at 0.5 give A at 0.2, then B.
    for (auto& h : hits)
        if (std::none_of(out.begin(), out.end(),
                         [&](const RaycastHit2D& o) { return o.collider == h.collider; }))
            out.push_back(h);
    return out;
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, bool includeTriggers) {
    syncTransforms();
    auto hits = castRay(impl_->world, origin, direction, distance, includeTriggers, false);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

// ---- pointer ----

Collider* Physics2D::topmostColliderAt(Vec2 world) {
    Collider* best = nullptr;
    float bestKey = 0;
    for (Collider* c : overlapPointAll(world, true)) {
        // The query leaves out only objects being destroyed, so inactive colliders are dropped
        // here.
        if (!c->isActiveAndEnabled()) continue;
        float key = drawOrderKey ? drawOrderKey(*c->gameObject()) : 0.0f;
        // `!best` lets the first candidate in even with a negative key. With keys 2, 5, 5 and ids
        // 7, 3, 9, the second wins on key, then the third on its higher id.
        if (!best || key > bestKey ||
            (key == bestKey && c->gameObject()->instanceId() > best->gameObject()->instanceId())) {
            best = c;
            bestKey = key;
        }
    }
    return best;
}

namespace {
// Calls `fn` on each active, awoken component of the collider's object. A handler may destroy the
// object or change its components, so `alive` is checked before the list is touched, and the size
// is read again each round. Components added by a handler lie past `n` and wait for the next
// event.
template <class Fn> void toObject(Collider* c, Fn&& fn) {
    if (!c) return;
    GameObject* o = c->gameObject();
    Ref<GameObject> alive(o);
    auto& comps = o->components();
    const size_t n = comps.size();
    for (size_t i = 0; i < n && alive && i < comps.size(); ++i) {
        if (o->isDestroying()) return;
        Component* comp = comps[i].get();
        if (comp->isActiveAndEnabled() && comp->hasAwoken()) fn(*comp);
    }
}
} // namespace

void Physics2D::dispatchPointer(const InputFrame& frame) {
    auto& im = *impl_;
    const bool held = frame.held, down = frame.down, up = frame.up;
    const bool touching = held || down || up;
    Collider* under = touching && !frame.overCanvas ? topmostColliderAt(frame.world) : nullptr;
    Ref<Collider> underRef(under);
    if (im.hover.get() != under) {
        Ref<Collider> old = im.hover;
        im.hover = underRef;
        toObject(old.get(), [](Component& c) { c.onMouseExit(); });
        toObject(underRef.get(), [](Component& c) { c.onMouseEnter(); });
    }
    toObject(underRef.get(), [](Component& c) { c.onMouseOver(); });
    if (down && underRef) {
        im.pressed = underRef;
        toObject(underRef.get(), [](Component& c) { c.onMouseDown(); });
    }
    if (up) {
        Ref<Collider> was = im.pressed;
        im.pressed.reset();
        toObject(was.get(), [](Component& c) { c.onMouseUp(); });
        if (was && was.get() == underRef.get())
            toObject(was.get(), [](Component& c) { c.onMouseUpAsButton(); });
        // The finger left the screen: nothing is under it any more.
        if (!held && im.hover) {
            Ref<Collider> old = im.hover;
            im.hover.reset();
            toObject(old.get(), [](Component& c) { c.onMouseExit(); });
        }
    }
}

} // namespace engine
