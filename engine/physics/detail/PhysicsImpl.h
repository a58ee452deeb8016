#pragma once
// Inside of Physics2D, shared by the physics sources only (it includes Box2D).
#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::detail {

inline b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// Changes whenever the transform of `o` or of an ancestor below `stop` is set from code or
// the object moves to another parent.
inline uint64_t transformKey(const GameObject* o, const GameObject* stop = nullptr) {
    uint64_t k = 1469598103934665603ull;
    for (; o && o != stop; o = o->parent()) {
        k = (k ^ o->transformVersion()) * 1099511628211ull;
        k = (k ^ reinterpret_cast<uintptr_t>(o)) * 1099511628211ull;
    }
    return k;
}

// One Box2D body: a Rigidbody2D's, or the static body of a collider without one.
struct BodyLink {
    b2Body* body = nullptr;
    GameObject* obj = nullptr;
    Rigidbody2D* rb = nullptr;
    std::vector<Collider*> colliders;
    uint64_t key = 0;
    Vec3 scale{1, 1, 1};
    size_t index = 0;
    bool parked = false; // switched off with its disabled collider
};

// A contact's points in the world, as Box2D's manifold gives them.
struct ContactPoints {
    uint8_t count = 0;
    Vec2 normal; // from a towards b
    Vec2 points[b2_maxManifoldPoints];
    float separations[b2_maxManifoldPoints] = {};
    void read(b2Contact* c);
};

// An enter or exit, recorded inside Box2D's callbacks or when fixtures go, and dispatched
// after the step.
struct ContactEvent {
    enum class Kind : uint8_t { Enter, Exit } kind = Kind::Enter;
    bool sensor = false;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Vec2 relVel; // a's body minus b's
    ContactPoints at;
};

// A pair still touching after the step. Its points are read from the contact when a receiver
// asks; a contact that goes while the stays are dispatched leaves its points in `frozen`.
struct StayEvent {
    Collider* a = nullptr;
    Collider* b = nullptr;
    b2Contact* contact = nullptr;
    Vec2 relVel; // a's body minus b's
    int32_t frozen = -1;
};

// A contact between BeginContact and EndContact, kept in our own dense list: walking Box2D's
// linked contact list every step costs a cache miss per contact.
struct Touch {
    b2Contact* contact = nullptr;
    b2Fixture* fa = nullptr;
    b2Fixture* fb = nullptr;
    Collider* a = nullptr;
    Collider* b = nullptr;
    uint64_t began = 0; // the step it began in
    bool multi = false;
};

struct PairState {
    int touching = 0;
    uint64_t enteredStep = ~0ull;
    uint64_t stayStep = ~0ull;
};

struct PhysicsImpl : b2ContactListener {
    PhysicsImpl(Engine& e, Physics2D& self);
    ~PhysicsImpl() override;

    Engine& engine;
    Physics2D& self;
    b2World world{b2Vec2(0.0f, -9.81f)};
    b2Body* ground = nullptr; // the world end of joints without a connected body
    std::vector<std::unique_ptr<BodyLink>> links;
    size_t rigidLinks = 0; // links of a Rigidbody2D
    // The body of each object whose Rigidbody2D has one: finding a collider's owner walks
    // its ancestors through this, not through their components.
    std::unordered_map<const GameObject*, BodyLink*> bodyOf;
    std::vector<Joint2D*> pendingJoints;
    std::vector<ContactEvent> events;
    std::vector<StayEvent> stays[2]; // triggers, collisions
    size_t stayAt[2] = {};           // the stay being dispatched
    std::vector<ContactPoints> frozen;
    std::vector<Touch> touching;
    std::unordered_map<b2Contact*, uint32_t> touchAt; // index into touching
    std::unordered_map<uint64_t, PairState> pairs;    // pairs with a many-piece collider
    std::vector<GameObject*> freed;                   // objects that lost physics mid-dispatch
    std::vector<Collider*> reattach;
    Collision scratch;
    uint64_t steps = 0; // counts the step under way from its start
    uint32_t nextSerial = 1;
    uint64_t seenHierarchy = 0; // the engine's hierarchy version at the last pre-step
    // The objects whose transforms the bodies follow (body objects, their ancestors, and the
    // objects between a collider and its body) are watched: while the engine's count of their
    // moves stays at `seenMoves`, every body still matches its object and no transform needs
    // a look. Marked anew after bodies, colliders or parents change.
    uint64_t seenMoves = ~0ull;
    uint64_t watchedHierarchy = 0;
    bool watchStale = true;
    bool nestedBodies = false; // some body's object lies below another body's
    uint64_t transformSyncs = 0;
    bool deferred = false; // a step left static bodies behind their objects
    bool canMove = false;  // the last pre-step saw a dynamic or kinematic body
    bool busy = false;     // stepping or dispatching: events wait for the dispatch
    int hook = 0;
    Ref<Collider> hover, pressed;

    // Bodies and colliders (PhysicsBodies.cpp).
    BodyLink* newLink(GameObject* obj, Rigidbody2D* rb, b2BodyType type);
    void dropLink(BodyLink* link);
    // The body of the nearest Rigidbody2D at or above the collider, or null.
    BodyLink* ownerLinkFor(const Collider* c) const;
    void attach(Collider* c);
    void detach(Collider* c);
    // A disabled collider: its own static body is switched off, a shared body loses its
    // fixtures (detach).
    void park(Collider* c);
    // Switches a parked body back on at its object's transform, rebuilding a changed shape.
    void unpark(Collider* c, BodyLink* link);
    // Frees a parked body (its collider is destroyed or now belongs to another body).
    void dropParked(Collider* c);
    void buildFixtures(Collider* c);
    void destroyFixtures(Collider* c);
    void createBody(Rigidbody2D* rb);
    void destroyBody(Rigidbody2D* rb);
    void forget(Collider* c);

    // Joints (PhysicsBodies.cpp).
    void requestJoint(Joint2D* j);
    void cancelJoint(Joint2D* j);
    bool tryBuild(Joint2D* j); // true when done (built or refused)
    void jointLost(b2Joint* j, bool ownBodyGone);

    // Around the step (PhysicsBodies.cpp): into the bodies before, out of them after.
    // `forStep`: before a step, which needs only what a dynamic body can touch up to date.
    void preStep(bool forStep);
    void rewatch();
    void postStep();

    // Contacts and their dispatch (PhysicsContacts.cpp).
    void collectStays();
    void dispatch();
    void deliver(ContactEvent& ev, bool sideA);
    void deliverStay(StayEvent& ev, bool sensor, bool sideA);
    void freeze(b2Contact* c);
    void flushIdle() {
        if (!busy && !events.empty()) dispatch();
    }

    // Box2D callbacks: record only.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void record(b2Contact* contact, ContactEvent::Kind kind);

    static Collider* colliderOf(const b2Fixture* f) {
        return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }
    static uint64_t pairKey(const Collider* a, const Collider* b) {
        uint64_t x = a->serial_, y = b->serial_;
        return x < y ? (x << 32 | y) : (y << 32 | x);
    }
};

// Static bodies a step left behind are brought up to date before one of them is read.
inline void catchUp(const GameObject* o) {
    if (auto* p = Physics2D::find(o->engine()); p && p->impl().deferred) p->syncTransforms();
}

} // namespace engine::detail
