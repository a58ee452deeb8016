#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine {

using detail::BodyLink;
using detail::ContactEvent;
using detail::fromB2;
using detail::ListenerList;
using detail::PhysicsImpl;
using detail::toB2;

namespace detail {

PhysicsImpl::PhysicsImpl(Engine& e, Physics2D& s) : engine(e), self(s) {
    world.SetContactListener(this);
    b2BodyDef def;
    ground = world.CreateBody(&def);
    events.reserve(256);
    touching.reserve(256);
    scratch.contacts.points_.reserve(b2_maxManifoldPoints);
}

PhysicsImpl::~PhysicsImpl() {
    world.SetContactListener(nullptr);
    // Components that outlive the world (an engine torn down oddly) must not reach it.
    for (auto& l : links) {
        for (auto* c : l->colliders) {
            c->setLink(nullptr);
            c->fixtures_.clear();
        }
        if (l->rb) l->rb->link_ = nullptr;
    }
    for (auto* j : pendingJoints)
        j->pending_ = false;
    for (b2Joint* j = world.GetJointList(); j; j = j->GetNext())
        if (auto* jc = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) jc->joint_ = nullptr;
}

BodyLink* PhysicsImpl::newLink(GameObject* obj, Rigidbody2D* rb, b2BodyType type) {
    auto link = std::make_unique<BodyLink>();
    b2BodyDef def;
    def.type = type;
    def.position = toB2(obj->position().xy());
    def.angle = obj->rotation() * kDeg2Rad;
    link->body = world.CreateBody(&def);
    link->body->GetUserData().pointer = reinterpret_cast<uintptr_t>(link.get());
    link->obj = obj;
    link->rb = rb;
    link->key = transformKey(obj);
    link->scale = obj->lossyScale();
    link->index = links.size();
    links.push_back(std::move(link));
    return links.back().get();
}

void PhysicsImpl::dropLink(BodyLink* link) {
    for (b2JointEdge* je = link->body->GetJointList(); je;) {
        b2Joint* j = je->joint;
        je = je->next;
        jointLost(j, link->rb && j->GetBodyA() == link->body);
        world.DestroyJoint(j);
    }
    world.DestroyBody(link->body);
    size_t i = link->index;
    if (i + 1 != links.size()) {
        std::swap(links[i], links.back());
        links[i]->index = i;
    }
    links.pop_back();
}

BodyLink* PhysicsImpl::ownerLinkFor(Collider* c, const Rigidbody2D* skip) {
    for (GameObject* o = c->gameObject(); o; o = o->parent())
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb != skip && rb->link_)
                return rb->link_;
    return nullptr;
}

void PhysicsImpl::attach(Collider* c) {
    if (c->link_) return;
    BodyLink* link = ownerLinkFor(c);
    if (!link) link = newLink(c->gameObject(), nullptr, b2_staticBody);
    c->setLink(link);
    link->colliders.push_back(c);
    buildFixtures(c);
}

void PhysicsImpl::detach(Collider* c) {
    BodyLink* link = c->link_;
    if (!link) return;
    destroyFixtures(c);
    std::erase(link->colliders, c);
    c->setLink(nullptr);
    if (!link->rb) {
        if (link->colliders.empty()) dropLink(link);
    } else {
        link->rb->applyMass();
    }
}

void PhysicsImpl::buildFixtures(Collider* c) {
    BodyLink* link = c->link_;
    destroyFixtures(c);
    c->keepGeometry();
    c->builtMaterial_ = c->material();
    c->builtDensity_ = c->density;
    c->builtTrigger_ = c->isTrigger;
    GameObject* obj = c->gameObject();
    c->key_ = transformKey(obj, link->obj);
    c->builtScale_ = obj->lossyScale();
    c->error_.clear();

    std::vector<ColliderShape> shapes;
    std::string err = c->makeShapes(shapes);
    if (err.empty() && !(c->density >= 0)) err = "density must not be negative";
    // Into the body's frame: through the object's whole transform, then out of the body's.
    const b2Transform& bx = link->body->GetTransform();
    auto toBody = [&](Vec2 local) { return b2MulT(bx, toB2(obj->transformPoint(local))); };
    Vec3 s = c->builtScale_;
    float radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
    std::vector<std::unique_ptr<b2Shape>> made;
    for (auto& sh : shapes) {
        if (!err.empty()) break;
        switch (sh.kind) {
        case ColliderShape::Kind::Circle: {
            auto circle = std::make_unique<b2CircleShape>();
            circle->m_p = toBody(sh.center);
            circle->m_radius = sh.radius * radiusScale;
            if (!(circle->m_radius > b2_linearSlop)) err = "radius is zero at this scale";
            made.push_back(std::move(circle));
            break;
        }
        case ColliderShape::Kind::Polygon: {
            b2Vec2 v[b2_maxPolygonVertices];
            int n = static_cast<int>(std::min<size_t>(sh.points.size(), b2_maxPolygonVertices));
            for (int i = 0; i < n; ++i)
                v[i] = toBody(sh.points[i]);
            float area = 0;
            for (int i = 0; i < n; ++i)
                area += b2Cross(v[i], v[(i + 1) % n]);
            // Box2D welds points closer than half a slop and refuses a flat hull.
            if (std::fabs(area) * 0.5f < b2_linearSlop * b2_linearSlop) {
                if (shapes.size() == 1) err = "shape has no area at this scale";
                continue;
            }
            auto poly = std::make_unique<b2PolygonShape>();
            poly->Set(v, n);
            made.push_back(std::move(poly));
            break;
        }
        case ColliderShape::Kind::Edge: {
            b2Vec2 a = toBody(sh.points[0]), b = toBody(sh.points[1]);
            if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
            auto edge = std::make_unique<b2EdgeShape>();
            edge->SetTwoSided(a, b);
            made.push_back(std::move(edge));
            break;
        }
        }
    }
    if (err.empty() && made.empty()) err = "shape has no area at this scale";
    if (!err.empty()) {
        c->error_ = c->where() + ": " + err;
        log::error("{}", c->error_);
        if (link->rb) link->rb->applyMass();
        return;
    }
    b2FixtureDef fd;
    fd.density = c->density;
    fd.friction = c->builtMaterial_.friction;
    fd.restitution = c->builtMaterial_.bounciness;
    fd.isSensor = c->isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->fixtures_.reserve(made.size());
    for (auto& shape : made) {
        fd.shape = shape.get();
        c->fixtures_.push_back(link->body->CreateFixture(&fd));
    }
    c->multi_ = c->fixtures_.size() > 1;
    if (link->rb) link->rb->applyMass();
}

void PhysicsImpl::destroyFixtures(Collider* c) {
    if (c->fixtures_.empty()) return;
    b2Body* body = c->link_->body;
    for (b2Fixture* f : c->fixtures_)
        body->DestroyFixture(f);
    c->fixtures_.clear();
}

void PhysicsImpl::createBody(Rigidbody2D* rb) {
    if (rb->link_) return;
    GameObject* obj = rb->gameObject();
    rb->applied_ = {};
    BodyLink* link = newLink(obj, rb, b2_dynamicBody);
    rb->link_ = link;
    rb->push();
    // Adopt the colliders below that now have this body as their nearest.
    for (auto* c : obj->getComponentsInChildren<Collider>(false)) {
        if (!c->registered_ || ownerLinkFor(c) != link || c->link_ == link) continue;
        detach(c);
        c->setLink(link);
        link->colliders.push_back(c);
        buildFixtures(c);
    }
    rb->applyMass();
    for (auto* j : obj->getComponents<Joint2D>())
        if (j->isActiveAndEnabled() && !j->joint_) requestJoint(j);
}

void PhysicsImpl::destroyBody(Rigidbody2D* rb) {
    BodyLink* link = rb->link_;
    if (!link) return;
    std::vector<Collider*> cols = link->colliders;
    for (auto* c : cols) {
        destroyFixtures(c);
        c->setLink(nullptr);
    }
    link->colliders.clear();
    rb->link_ = nullptr;
    dropLink(link);
    // The colliders fall back to an ancestor's body or a static one of their own.
    for (auto* c : cols)
        if (c->registered_ && c->isActiveAndEnabled() && !c->gameObject()->isDestroying())
            attach(c);
}

void PhysicsImpl::forget(Collider* c) {
    for (auto& ev : events) {
        if (ev.a == c) ev.a = nullptr;
        if (ev.b == c) ev.b = nullptr;
    }
    for (auto& list : stays)
        for (auto& ev : list) {
            if (ev.a == c) ev.a = nullptr;
            if (ev.b == c) ev.b = nullptr;
        }
    std::erase(reattach, c);
    if (busy) freed.push_back(c->gameObject());
    if (hover.get() == c) hover.reset();
    if (pressed.get() == c) pressed.reset();
}

// ---- joints ----

void PhysicsImpl::requestJoint(Joint2D* j) {
    if (j->joint_) return;
    if (!j->pending_) j->wantsBody_ = j->connectedBody.get() != nullptr;
    if (!tryBuild(j) && !j->pending_) {
        j->pending_ = true;
        pendingJoints.push_back(j);
    }
}

void PhysicsImpl::cancelJoint(Joint2D* j) {
    if (j->pending_) {
        std::erase(pendingJoints, j);
        j->pending_ = false;
    }
    if (j->joint_) {
        world.DestroyJoint(j->joint_);
        j->joint_ = nullptr;
    }
}

bool PhysicsImpl::tryBuild(Joint2D* j) {
    j->error_.clear();
    GameObject* obj = j->gameObject();
    auto* own = obj->getComponent<Rigidbody2D>();
    auto refuse = [&](const std::string& why) {
        j->error_ = j->where() + ": " + why;
        log::error("{}", j->error_);
        return true;
    };
    if (!own) return refuse("needs a Rigidbody2D on the same object");
    Rigidbody2D* other = j->connectedBody.get();
    if (other && other->gameObject()->isDestroying())
        return refuse("connected body \"" + other->gameObject()->name() + "\" is destroyed");
    if (!other && j->wantsBody_) return refuse("connected body is destroyed");
    if (other == own) return refuse("connected to its own body");
    if (!own->link_ || (other && !other->link_)) return false; // not made yet: try next step
    Vec2 worldA = obj->transformPoint(j->anchor);
    if (j->autoConfigureConnectedAnchor)
        j->connectedAnchor = other ? other->gameObject()->inverseTransformPoint(worldA) : worldA;
    Vec2 worldB =
        other ? other->gameObject()->transformPoint(j->connectedAnchor) : j->connectedAnchor;
    b2Body* bodyB = other ? other->link_->body : ground;
    j->joint_ = j->make(world, own->link_->body, bodyB, worldA, worldB);
    j->joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
    return true;
}

void PhysicsImpl::jointLost(b2Joint* bj, bool ownBodyGone) {
    auto* j = reinterpret_cast<Joint2D*>(bj->GetUserData().pointer);
    if (!j) return;
    j->joint_ = nullptr;
    // Our own body coming back (re-enabled) remakes the joint; a lost partner does not.
    if (!ownBodyGone) log::info("{}: connected body went away, joint released", j->where());
}

// ---- step ----

void PhysicsImpl::preStep() {
    if (!pendingJoints.empty()) {
        auto list = std::move(pendingJoints);
        pendingJoints.clear();
        for (auto* j : list) {
            if (j->isActiveAndEnabled() && !j->joint_ && !tryBuild(j)) {
                pendingJoints.push_back(j);
                continue;
            }
            j->pending_ = false;
        }
    }
    for (size_t i = 0; i < links.size(); ++i) {
        BodyLink& l = *links[i];
        GameObject* obj = l.obj;
        if (l.rb) l.rb->push();
        uint64_t key = transformKey(obj);
        bool moved = key != l.key;
        if (moved) {
            l.key = key;
            l.body->SetTransform(toB2(obj->position().xy()), obj->rotation() * kDeg2Rad);
            if (l.body->GetType() != b2_staticBody) l.body->SetAwake(true);
            Vec3 s = obj->lossyScale();
            bool rescaled = !(s == l.scale);
            l.scale = s;
            for (auto* c : l.colliders) {
                if (rescaled) c->builtScale_ = Vec3(0, 0, 0); // forces the rebuild below
                if (ownerLinkFor(c) != (l.rb ? &l : nullptr)) reattach.push_back(c);
            }
        }
        for (auto* c : l.colliders) {
            GameObject* co = c->gameObject();
            bool childMoved = co != obj && transformKey(co, obj) != c->key_;
            if (childMoved && ownerLinkFor(c) != (l.rb ? &l : nullptr)) {
                reattach.push_back(c);
                continue;
            }
            if (childMoved || c->geometryChanged() || !(c->builtScale_ == co->lossyScale())) {
                buildFixtures(c);
                continue;
            }
            PhysicsMaterial2D m = c->material();
            if (!(m == c->builtMaterial_) || c->density != c->builtDensity_ ||
                c->isTrigger != c->builtTrigger_) {
                c->builtMaterial_ = m;
                c->builtTrigger_ = c->isTrigger;
                bool massChanged = c->density != c->builtDensity_;
                c->builtDensity_ = c->density;
                for (b2Fixture* f : c->fixtures_) {
                    f->SetFriction(m.friction);
                    f->SetRestitution(m.bounciness);
                    f->SetDensity(std::max(0.0f, c->density));
                    f->SetSensor(c->isTrigger);
                }
                for (b2ContactEdge* ce = l.body->GetContactList(); ce; ce = ce->next) {
                    ce->contact->ResetFriction();
                    ce->contact->ResetRestitution();
                }
                if (massChanged && l.rb) l.rb->applyMass();
            }
        }
    }
    if (!reattach.empty()) {
        auto list = std::move(reattach);
        reattach.clear();
        for (auto* c : list) {
            detach(c);
            if (c->registered_) attach(c);
        }
    }
}

void PhysicsImpl::postStep() {
    for (auto& lp : links) {
        BodyLink& l = *lp;
        if (!l.rb || l.body->GetType() == b2_staticBody || !l.body->IsAwake()) continue;
        GameObject* obj = l.obj;
        const b2Transform& x = l.body->GetTransform();
        float deg = l.body->GetAngle() * kRad2Deg;
        if (!obj->parent()) {
            obj->setLocalPositionAndRotation(Vec3(x.p.x, x.p.y, obj->localPosition().z), deg);
        } else {
            obj->setPosition(Vec3(x.p.x, x.p.y, obj->position().z));
            obj->setRotation(deg);
        }
        l.key = transformKey(obj);
        l.rb->pull();
    }
}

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
        if (t.multi) {
            auto it = pairs.find(pairKey(t.a, t.b));
            if (it == pairs.end() || it->second.enteredStep == steps ||
                it->second.stayStep == steps)
                continue;
            it->second.stayStep = steps;
        } else if (t.began == steps) {
            continue;
        }
        bool sensor = t.fa->IsSensor() || t.fb->IsSensor();
        StayEvent& ev = stays[sensor ? 0 : 1].emplace_back();
        ev.a = t.a;
        ev.b = t.b;
        ev.contact = sensor ? nullptr : t.contact;
        ev.relVel =
            fromB2(t.fa->GetBody()->GetLinearVelocity() - t.fb->GetBody()->GetLinearVelocity());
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
    col.gameObject = other->gameObject();
    col.rigidbody = other->attachedRigidbody();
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

} // namespace detail

// ---- Physics2D ----

Physics2D::Physics2D(Engine& engine) : impl_(std::make_unique<PhysicsImpl>(engine, *this)) {
    impl_->hook =
        engine.addHook(Phase::PhysicsStep, [this] { step(impl_->engine.time().fixedDeltaTime); });
}

Physics2D::~Physics2D() {
    impl_->engine.removeHook(impl_->hook);
}

Physics2D& Physics2D::of(Engine& engine) {
    if (auto* p = engine.service<Physics2D>()) return *p;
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
uint64_t Physics2D::stepCount() const {
    return impl_->steps;
}

void Physics2D::syncTransforms() {
    auto& im = *impl_;
    if (im.busy) return;
    im.busy = true;
    im.preStep();
    im.busy = false;
    im.flushIdle();
}

void Physics2D::step(float dt) {
    auto& im = *impl_;
    if (im.busy) return;
    im.busy = true;
    im.preStep();
    ++im.steps;
    im.world.Step(dt, velocityIterations, positionIterations);
    im.postStep();
    im.collectStays();
    im.dispatch();
    im.busy = false;
}

// ---- queries ----

namespace {

bool usable(const b2Fixture* f, bool includeTriggers) {
    if (!includeTriggers && f->IsSensor()) return false;
    Collider* c = PhysicsImpl::colliderOf(f);
    return c && !c->gameObject()->isDestroying();
}

struct AabbCollect : b2QueryCallback {
    std::function<bool(b2Fixture*)> test;
    std::vector<Collider*> out;
    bool firstOnly = false;
    bool ReportFixture(b2Fixture* f) override {
        if (!test(f)) return true;
        Collider* c = PhysicsImpl::colliderOf(f);
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return !firstOnly;
    }
};

std::vector<Collider*> queryShape(b2World& world, const b2Shape& shape, const b2Transform& xf,
                                  bool includeTriggers, bool firstOnly) {
    AabbCollect q;
    q.firstOnly = firstOnly;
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
    return std::move(q.out);
}

std::vector<Collider*> queryPoint(b2World& world, Vec2 p, bool includeTriggers, bool firstOnly) {
    AabbCollect q;
    q.firstOnly = firstOnly;
    b2Vec2 bp = toB2(p);
    q.test = [&](b2Fixture* f) { return usable(f, includeTriggers) && f->TestPoint(bp); };
    b2AABB box;
    box.lowerBound = bp - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = bp + b2Vec2(1e-4f, 1e-4f);
    world.QueryAABB(&q, box);
    return std::move(q.out);
}

b2PolygonShape boxShape(Vec2 size, float angle) {
    b2PolygonShape s;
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
    auto v = queryPoint(impl_->world, point, includeTriggers, true);
    return v.empty() ? nullptr : v.front();
}

std::vector<Collider*> Physics2D::overlapCircleAll(Vec2 center, float radius,
                                                   bool includeTriggers) {
    syncTransforms();
    b2CircleShape s;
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
} // namespace

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                bool includeTriggers) {
    syncTransforms();
    Vec2 dir = direction.normalized();
    if (dir == Vec2() || !(distance > 0)) return {};
    // Box2D wants a finite segment; a kilometre is past any level.
    float len = std::isfinite(distance) ? distance : 1000.0f;
    RayCollect rc;
    rc.includeTriggers = includeTriggers;
    rc.all = true;
    rc.length = len;
    impl_->world.RayCast(&rc, toB2(origin), toB2(origin + dir * len));
    std::sort(rc.hits.begin(), rc.hits.end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    // One hit per collider: its nearest.
    std::vector<RaycastHit2D> out;
    for (auto& h : rc.hits)
        if (std::none_of(out.begin(), out.end(),
                         [&](const RaycastHit2D& o) { return o.collider == h.collider; }))
            out.push_back(h);
    return out;
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, bool includeTriggers) {
    syncTransforms();
    Vec2 dir = direction.normalized();
    if (dir == Vec2() || !(distance > 0)) return {};
    float len = std::isfinite(distance) ? distance : 1000.0f;
    RayCollect rc;
    rc.includeTriggers = includeTriggers;
    rc.length = len;
    impl_->world.RayCast(&rc, toB2(origin), toB2(origin + dir * len));
    return rc.hits.empty() ? RaycastHit2D{} : rc.hits.front();
}

// ---- pointer ----

Collider* Physics2D::topmostColliderAt(Vec2 world) {
    Collider* best = nullptr;
    float bestKey = 0;
    for (Collider* c : overlapPointAll(world, true)) {
        if (!c->isActiveAndEnabled()) continue;
        float key = drawOrderKey ? drawOrderKey(*c->gameObject()) : 0.0f;
        if (!best || key > bestKey ||
            (key == bestKey && c->gameObject()->instanceId() > best->gameObject()->instanceId())) {
            best = c;
            bestKey = key;
        }
    }
    return best;
}

namespace {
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

void Physics2D::dispatchPointer(bool held, bool down, bool up, Vec2 worldPoint,
                                bool blockedByCanvas) {
    auto& im = *impl_;
    bool touching = held || down || up;
    Collider* under = touching && !blockedByCanvas ? topmostColliderAt(worldPoint) : nullptr;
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
