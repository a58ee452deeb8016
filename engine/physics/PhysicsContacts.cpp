// Contacts: recorded inside Box2D's callbacks, collected as stays after the step, and
// dispatched to components once the step is over.
#include <algorithm>

#include "engine/physics/detail/PhysicsImpl.h"

namespace engine::detail {

void ContactPoints::read(b2Contact* c) {
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    normal = fromB2(wm.normal);
    count = static_cast<uint8_t>(c->GetManifold()->pointCount);
    for (int i = 0; i < count; ++i) {
        points[i] = fromB2(wm.points[i]);
        separations[i] = wm.separations[i];
    }
}

void PhysicsImpl::record(b2Contact* contact, ContactEvent::Kind kind) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = colliderOf(fa);
    Collider* b = colliderOf(fb);
    if (!a || !b || a == b) return;
    if (a->multi_ || b->multi_) {
        // Many pieces: one enter and one exit per pair of colliders.
        uint64_t key = pairKey(a, b);
        if (kind == ContactEvent::Kind::Enter) {
            auto& p = pairs[key];
            if (p.touching++ > 0) return;
            p.enteredStep = steps;
        } else {
            auto it = pairs.find(key);
            if (it == pairs.end()) return;
            if (--it->second.touching > 0) return;
            pairs.erase(it);
        }
    }
    ContactEvent& ev = events.emplace_back();
    ev.kind = kind;
    ev.sensor = fa->IsSensor() || fb->IsSensor();
    ev.a = a;
    ev.b = b;
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    ev.relVel = fromB2(ba->GetLinearVelocity() - bb->GetLinearVelocity());
    if (!ev.sensor && kind == ContactEvent::Kind::Enter) ev.at.read(contact);
}

void PhysicsImpl::BeginContact(b2Contact* contact) {
    Collider* a = colliderOf(contact->GetFixtureA());
    Collider* b = colliderOf(contact->GetFixtureB());
    if (a && b && a != b) {
        touchAt[contact] = static_cast<uint32_t>(touching.size());
        touching.push_back({contact, contact->GetFixtureA(), contact->GetFixtureB(), a, b, steps,
                            a->multi_ || b->multi_});
    }
    record(contact, ContactEvent::Kind::Enter);
}

void PhysicsImpl::EndContact(b2Contact* contact) {
    if (auto it = touchAt.find(contact); it != touchAt.end()) {
        uint32_t i = it->second;
        touchAt.erase(it);
        if (i + 1 != touching.size()) {
            touching[i] = touching.back();
            touchAt[touching[i].contact] = i;
        }
        touching.pop_back();
    }
    // A callback took the contact away: the stays still to come keep its points.
    if (!stays[1].empty()) freeze(contact);
    record(contact, ContactEvent::Kind::Exit);
}

void PhysicsImpl::freeze(b2Contact* c) {
    auto& list = stays[1];
    for (size_t i = stayAt[1]; i < list.size(); ++i) {
        StayEvent& s = list[i];
        if (s.contact != c) continue;
        s.contact = nullptr;
        s.frozen = static_cast<int32_t>(frozen.size());
        frozen.emplace_back().read(c);
    }
}

void PhysicsImpl::collectStays() {
    for (const Touch& t : touching) {
        const b2Body* ba = t.fa->GetBody();
        const b2Body* bb = t.fb->GetBody();
        bool sensor = t.fa->IsSensor() || t.fb->IsSensor();
        // A resting pile would hear its stays every step for nothing: a pair whose bodies
        // both sleep has not moved. Triggers still report, since areas watch what lies in them.
        if (!sensor && !ba->IsAwake() && !bb->IsAwake()) continue;
        if (t.multi) {
            auto it = pairs.find(pairKey(t.a, t.b));
            if (it == pairs.end() || it->second.enteredStep == steps ||
                it->second.stayStep == steps)
                continue;
            it->second.stayStep = steps;
        } else if (t.began == steps) {
            continue;
        }
        StayEvent& ev = stays[sensor ? 0 : 1].emplace_back();
        ev.a = t.a;
        ev.b = t.b;
        ev.contact = sensor ? nullptr : t.contact;
        ev.relVel = fromB2(ba->GetLinearVelocity() - bb->GetLinearVelocity());
    }
}

namespace {

bool physicsPart(const Component* c) {
    return dynamic_cast<const Collider*>(c) || dynamic_cast<const Rigidbody2D*>(c) ||
           dynamic_cast<const Joint2D*>(c);
}

bool current(const ListenerList& l, const GameObject* o) {
    return l.obj == o && l.version == o->componentsVersion();
}

void refill(ListenerList& l, const GameObject* o) {
    l.obj = o;
    l.version = o->componentsVersion();
    l.listeners.clear();
    l.collisionStay = l.triggerStay = false;
    for (auto& c : o->components()) {
        Component* comp = c.get();
        if (physicsPart(comp)) continue;
        l.listeners.push_back(comp);
        l.collisionStay |= comp->hearsCollisionStay();
        l.triggerStay |= comp->hearsTriggerStay();
    }
}

ListenerList& listenersOf(ListenerList& l, const GameObject* o) {
    if (!current(l, o)) refill(l, o);
    return l;
}

bool stillOn(const GameObject* o, const Component* c) {
    for (auto& p : o->components())
        if (p.get() == c) return true;
    return false;
}

// The collider's object, then the body's object when that is another one.
template <class Fn>
void eachTarget(GameObject* own, GameObject* body, ListenerList* lists,
                std::vector<GameObject*>& freed, Fn&& fn) {
    GameObject* objs[2] = {own, body};
    for (int k = 0; k < 2; ++k) {
        GameObject* o = objs[k];
        if (!o) continue;
        ListenerList& l = listenersOf(lists[k], o);
        const size_t n = l.listeners.size();
        bool changed = false;
        for (size_t i = 0; i < n; ++i) {
            if (o->isDestroying()) break;
            Component* comp = l.listeners[i];
            // The list changed under a callback: call only those still on the object.
            if (changed && !stillOn(o, comp)) continue;
            if (!comp->enabled() || !comp->hasAwoken()) continue;
            fn(*comp);
            // A callback may have torn down whole objects: stop if this one went.
            if (!freed.empty() && std::find(freed.begin(), freed.end(), o) != freed.end()) return;
            if (!changed && !current(l, o)) {
                changed = true;
                // Keep our copy of the old listeners; the list is refilled next time.
                l.obj = nullptr;
            }
        }
    }
}

// Whether some component on the collider's objects overrides the stay hook.
bool hearsStay(GameObject* own, GameObject* body, ListenerList* lists, bool sensor) {
    const ListenerList& l = listenersOf(lists[0], own);
    if (sensor ? l.triggerStay : l.collisionStay) return true;
    if (!body) return false;
    const ListenerList& lb = listenersOf(lists[1], body);
    return sensor ? lb.triggerStay : lb.collisionStay;
}

} // namespace

namespace {
// The parts of a contact record that both the begin/end and the stay reports carry.
void fillCollision(Collision& col, Collider* ours, Collider* other, Vec2 relativeVelocity) {
    col.collider = other;
    col.otherCollider = ours;
    // Level data sets tags and the like on the object that carries the body, not on the
    // child objects that hold its colliders.
    col.rigidbody = other->attachedRigidbody();
    col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : other->gameObject();
    col.otherRigidbody = ours->attachedRigidbody();
    col.relativeVelocity = relativeVelocity;
}
} // namespace

void PhysicsImpl::deliver(ContactEvent& ev, bool sideA) {
    Collider* ours = sideA ? ev.a : ev.b;
    Collider* other = sideA ? ev.b : ev.a;
    if (!ours || !other || ours->gameObject()->isDestroying()) return;
    if (ev.sensor) {
        eachTarget(ours->gameObject(), ours->bodyObject_, ours->listeners_, freed,
                   [&](Component& c) {
                       if (ev.kind == ContactEvent::Kind::Enter)
                           c.onTriggerEnter(*other);
                       else
                           c.onTriggerExit(*other);
                   });
        return;
    }
    Collision& col = scratch;
    auto prepare = [&] {
        fillCollision(col, ours, other, sideA ? ev.relVel : -ev.relVel);
        col.contacts.clear();
        Vec2 n = sideA ? -ev.at.normal : ev.at.normal;
        for (int i = 0; i < ev.at.count; ++i)
            col.contacts.push_back({ev.at.points[i], n, ev.at.separations[i]});
    };
    prepare();
    eachTarget(ours->gameObject(), ours->bodyObject_, ours->listeners_, freed, [&](Component& c) {
        // A nested dispatch may have reused the scratch record: fill it again, whole.
        if (col.otherCollider != ours) prepare();
        if (ev.kind == ContactEvent::Kind::Enter)
            c.onCollisionEnter(col);
        else
            c.onCollisionExit(col);
    });
}

namespace {
// Where a stay's points come from when a receiver reads them.
struct StaySource {
    const PhysicsImpl* im;
    const StayEvent* ev;
    bool sideA;
};
} // namespace

void PhysicsImpl::deliverStay(StayEvent& ev, bool sensor, bool sideA) {
    Collider* ours = sideA ? ev.a : ev.b;
    Collider* other = sideA ? ev.b : ev.a;
    if (!ours || !other) return;
    GameObject* own = ours->gameObject();
    GameObject* body = ours->bodyObject_;
    if (!hearsStay(own, body, ours->listeners_, sensor) || own->isDestroying()) return;
    // Only the components that override the hook: the others would do nothing.
    if (sensor) {
        eachTarget(own, body, ours->listeners_, freed, [&](Component& c) {
            if (c.hearsTriggerStay()) c.onTriggerStay(*other);
        });
        return;
    }
    Collision& col = scratch;
    StaySource source{this, &ev, sideA};
    auto fill = [](const void* p, std::vector<ContactPoint>& out) {
        auto& s = *static_cast<const StaySource*>(p);
        ContactPoints at;
        if (s.ev->contact)
            at.read(s.ev->contact);
        else if (s.ev->frozen >= 0)
            at = s.im->frozen[static_cast<size_t>(s.ev->frozen)];
        Vec2 n = s.sideA ? -at.normal : at.normal;
        for (int i = 0; i < at.count; ++i)
            out.push_back({at.points[i], n, at.separations[i]});
    };
    auto prepare = [&] {
        fillCollision(col, ours, other, sideA ? ev.relVel : -ev.relVel);
        col.contacts.defer(fill, &source);
    };
    prepare();
    eachTarget(own, body, ours->listeners_, freed, [&](Component& c) {
        if (!c.hearsCollisionStay()) return;
        // A nested dispatch may have reused the scratch record: fill it again, whole.
        if (col.otherCollider != ours) prepare();
        c.onCollisionStay(col);
    });
    // The source lives on this frame only.
    col.contacts.clear();
}

void PhysicsImpl::dispatch() {
    bool wasBusy = busy;
    busy = true;
    size_t start = 0;
    bool withStays = !stays[0].empty() || !stays[1].empty();
    while (start < events.size() || withStays) {
        const size_t end = events.size();
        // Triggers first, then collisions, each in the order they happened; the stays come
        // after the step's enters and exits.
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = start; i < end; ++i) {
                if (events[i].sensor != (pass == 0)) continue;
                ContactEvent ev = events[i]; // callbacks may grow the list
                deliver(ev, true);
                ev.a = events[i].a; // the first side's callbacks may have removed either
                ev.b = events[i].b;
                deliver(ev, false);
            }
            if (!withStays) continue;
            auto& list = stays[pass];
            for (size_t& i = stayAt[pass]; i < list.size(); ++i) {
                deliverStay(list[i], pass == 0, true);
                deliverStay(list[i], pass == 0, false);
            }
        }
        withStays = false;
        start = end;
    }
    events.clear();
    for (int k = 0; k < 2; ++k) {
        stays[k].clear();
        stayAt[k] = 0;
    }
    frozen.clear();
    freed.clear();
    busy = wasBusy;
}

} // namespace engine::detail
