// Bodies, colliders and joints: the Box2D bodies behind Rigidbody2D and Collider, their
// fixtures, pending joints, and the transform sync before and after each step.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine::detail {

PhysicsImpl::PhysicsImpl(Engine& e, Physics2D& s) : engine(e), self(s) {
    world.SetContactListener(this);
    // Forces only ever act on dynamic bodies: the step clears them while there are any.
    world.SetAutoClearForces(false);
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
            c->parked_ = nullptr;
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
    watchStale = true;
    if (rb) {
        ++rigidLinks;
        bodyOf.emplace(obj, link.get()); // a second body on one object stays second
    }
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
    watchStale = true;
    const GameObject* obj = link->obj;
    if (link->rb) --rigidLinks;
    size_t i = link->index;
    if (i + 1 != links.size()) {
        std::swap(links[i], links.back());
        links[i]->index = i;
    }
    links.pop_back();
    if (auto it = bodyOf.find(obj); it != bodyOf.end() && it->second == link) {
        bodyOf.erase(it);
        for (auto& l : links)
            if (l->rb && l->obj == obj) {
                bodyOf.emplace(obj, l.get());
                break;
            }
    }
}

BodyLink* PhysicsImpl::ownerLinkFor(const Collider* c) const {
    if (bodyOf.empty()) return nullptr;
    for (const GameObject* o = c->gameObject(); o; o = o->parent())
        if (auto it = bodyOf.find(o); it != bodyOf.end()) return it->second;
    return nullptr;
}

void PhysicsImpl::attach(Collider* c) {
    if (c->link_) return;
    BodyLink* link = ownerLinkFor(c);
    if (BodyLink* own = c->parked_) {
        if (!link) {
            unpark(c, own);
            return;
        }
        dropParked(c); // a body above took it while it was off
    }
    if (!link) link = newLink(c->gameObject(), nullptr, b2_staticBody);
    c->setLink(link);
    link->colliders.push_back(c);
    watchStale = true;
    buildFixtures(c);
}

void PhysicsImpl::detach(Collider* c) {
    BodyLink* link = c->link_;
    if (!link) {
        dropParked(c);
        return;
    }
    destroyFixtures(c);
    std::erase(link->colliders, c);
    c->setLink(nullptr);
    watchStale = true;
    if (!link->rb) {
        if (link->colliders.empty()) dropLink(link);
    } else {
        link->rb->applyMass();
    }
}

void PhysicsImpl::park(Collider* c) {
    BodyLink* link = c->link_;
    if (!link || link->rb || link->colliders.size() != 1 || c->gameObject()->isDestroying()) {
        detach(c);
        return;
    }
    // Switching the body off ends its contacts as destroying it would (the exits are
    // recorded) and takes it out of the broadphase, so no query finds it.
    link->body->SetEnabled(false);
    link->parked = true;
    c->setLink(nullptr);
    c->parked_ = link;
}

void PhysicsImpl::unpark(Collider* c, BodyLink* link) {
    c->parked_ = nullptr;
    link->parked = false;
    c->setLink(link);
    GameObject* obj = link->obj;
    if (uint64_t key = transformKey(obj); key != link->key) {
        link->key = key;
        ++transformSyncs;
        link->body->SetTransform(toB2(obj->position().xy()), obj->rotation() * kDeg2Rad);
        Vec3 s = obj->lossyScale();
        if (!(s == link->scale)) {
            link->scale = s;
            c->builtScale_ = Vec3(0, 0, 0);
        }
    }
    // Rebuilt while still off, so the broadphase sees only the new shape.
    if (c->geometryChanged() || !(c->builtScale_ == obj->lossyScale())) buildFixtures(c);
    link->body->SetEnabled(true);
}

void PhysicsImpl::dropParked(Collider* c) {
    BodyLink* link = c->parked_;
    if (!link) return;
    c->parked_ = nullptr;
    c->fixtures_.clear(); // they go with the body
    link->colliders.clear();
    dropLink(link);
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
    BodyLink* link = newLink(obj, rb, b2_dynamicBody);
    rb->link_ = link;
    rb->readApplied();
    rb->push();
    // Adopt the colliders below that now have this body as their nearest.
    for (auto* c : obj->getComponentsInChildren<Collider>(false)) {
        if (!c->registered_ || ownerLinkFor(c) != link || c->link_ == link) continue;
        detach(c);
        c->setLink(link);
        link->colliders.push_back(c);
        buildFixtures(c);
    }
    watchStale = true;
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

// ---- around the step ----

void PhysicsImpl::preStep(bool forStep) {
    // Joints whose bodies were not made yet.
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
    // A collider's own body is always static: only bodies of a Rigidbody2D are looked into.
    bool anyDynamic = false;
    canMove = false;
    for (size_t i = 0; i < links.size() && rigidLinks; ++i) {
        BodyLink* l = links[i].get();
        if (!l->rb) continue;
        if (l->rb->fieldsChanged()) l->rb->push();
        const b2BodyType type = l->body->GetType();
        anyDynamic = anyDynamic || type == b2_dynamicBody;
        canMove = canMove || type != b2_staticBody;
    }
    // Only a dynamic body touches a static one, so without one a step leaves static bodies
    // where they were (a scrolling menu of colliders); a query, or a step once a dynamic body
    // exists, brings them up to date. Kinematic bodies move in the step: always synced.
    const bool lazy = forStep && !anyDynamic;
    deferred = deferred && lazy;
    // Only a new parent can give a collider another nearest body; bodies made or lost
    // re-home their colliders themselves.
    const bool rehomed = engine.hierarchyVersion() != seenHierarchy;
    if (!lazy) seenHierarchy = engine.hierarchyVersion();
    // Fields and transforms set from code into the bodies.
    if (lazy && !rigidLinks) {
        // Only colliders' own static bodies, all of which wait.
        deferred = deferred || !links.empty();
        return;
    }
    // While no object the bodies follow has moved since every body was last brought up to
    // date, no body's or collider's transform needs a look (a level at rest): only fields do.
    const bool anyMoved = rehomed || watchStale || engine.watchedMoves() != seenMoves;
    for (size_t i = 0; i < links.size(); ++i) {
        BodyLink& l = *links[i];
        if (l.parked) continue; // brought up to date when switched back on
        if (lazy && (!l.rb || l.body->GetType() == b2_staticBody)) {
            deferred = true;
            continue;
        }
        GameObject* obj = l.obj;
        uint64_t key = anyMoved ? transformKey(obj) : l.key;
        bool moved = key != l.key;
        if (moved) {
            l.key = key;
            ++transformSyncs;
            l.body->SetTransform(toB2(obj->position().xy()), obj->rotation() * kDeg2Rad);
            if (l.body->GetType() != b2_staticBody) l.body->SetAwake(true);
            Vec3 s = obj->lossyScale();
            bool rescaled = !(s == l.scale);
            l.scale = s;
            for (auto* c : l.colliders) {
                if (rescaled) c->builtScale_ = Vec3(0, 0, 0); // forces the rebuild below
                if (rehomed && ownerLinkFor(c) != (l.rb ? &l : nullptr)) reattach.push_back(c);
            }
        }
        // Fixtures whose geometry, material, density or trigger flag changed.
        for (auto* c : l.colliders) {
            GameObject* co = c->gameObject();
            bool childMoved = anyMoved && co != obj && transformKey(co, obj) != c->key_;
            if (childMoved && rehomed && ownerLinkFor(c) != (l.rb ? &l : nullptr)) {
                reattach.push_back(c);
                continue;
            }
            // The world scale changes only with a transform on the way up: when the body moved
            // (its key covers every ancestor) or the collider's object did relative to it.
            if (childMoved || c->geometryChanged() ||
                (moved && !(c->builtScale_ == co->lossyScale()))) {
                buildFixtures(c);
                continue;
            }
            if (c->surfaceChanged()) {
                PhysicsMaterial2D m = c->material();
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
    // Colliders whose nearest body changed.
    if (!reattach.empty()) {
        auto list = std::move(reattach);
        reattach.clear();
        for (auto* c : list) {
            detach(c);
            if (c->registered_) attach(c);
        }
    }
    if (watchStale || engine.hierarchyVersion() != watchedHierarchy) rewatch();
    // Bodies left waiting keep their old keys: the next pass must look at them.
    seenMoves = deferred ? ~0ull : engine.watchedMoves();
}

void PhysicsImpl::rewatch() {
    watchStale = false;
    watchedHierarchy = engine.hierarchyVersion();
    nestedBodies = false;
    engine.unwatchAll();
    for (auto& l : links) {
        for (GameObject* o = l->obj; o; o = o->parent()) {
            o->watchTransform();
            if (o != l->obj && bodyOf.count(o)) nestedBodies = true;
        }
        for (auto* c : l->colliders)
            for (GameObject* o = c->gameObject(); o && o != l->obj; o = o->parent())
                o->watchTransform();
    }
}

void PhysicsImpl::postStep() {
    if (!rigidLinks) return;
    // Moving a body's object is no news to the next pre-step unless a body below it moved
    // with it.
    const bool fresh = seenMoves == engine.watchedMoves() && !watchStale;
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
    if (fresh && !nestedBodies) seenMoves = engine.watchedMoves();
}

} // namespace engine::detail
