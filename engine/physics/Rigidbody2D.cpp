#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Fields.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine {

using detail::fromB2;
using detail::toB2;

namespace {
// Any value other than 1 or 2 makes a dynamic body.
b2BodyType b2Type(int t) {
    switch (t) {
    case 1:
        return b2_kinematicBody;
    case 2:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}
} // namespace

void Rigidbody2D::onEnable() {
    auto& im = Physics2D::of(engine()).impl();
    im.createBody(this);
    im.flushIdle();
}

void Rigidbody2D::onDisable() {
    // find() can give null, in which case there is no physics left to take the body from.
    if (auto* p = Physics2D::find(engine())) {
        p->impl().destroyBody(this);
        p->impl().flushIdle();
    }
}

void Rigidbody2D::push() {
    if (!link_) return;
    b2Body* b = link_->body;
    Applied& a = applied_;
    // The type goes first: Box2D ignores velocities set on a static body, and SetType() recomputes
    // the mass from the fixtures, so applyMass() has to follow it.
    if (bodyType != a.bodyType) {
        a.bodyType = bodyType;
        b->SetType(b2Type(bodyType));
        applyMass();
    }
    if (mass != a.mass || useAutoMass != a.useAutoMass) applyMass();
    if (gravityScale != a.gravityScale) b->SetGravityScale(a.gravityScale = gravityScale);
    if (drag != a.drag) b->SetLinearDamping(a.drag = drag);
    if (angularDrag != a.angularDrag) b->SetAngularDamping(a.angularDrag = angularDrag);
    if (freezeRotation != a.freezeRotation) b->SetFixedRotation(a.freezeRotation = freezeRotation);
    if (collisionDetection != a.collisionDetection)
        b->SetBullet((a.collisionDetection = collisionDetection) == 1);
    if (velocity != a.velocity) b->SetLinearVelocity(toB2(a.velocity = velocity));
    if (angularVelocity != a.angularVelocity)
        b->SetAngularVelocity((a.angularVelocity = angularVelocity) * kDeg2Rad);
}

// Needs a body: link_ is not checked here.
void Rigidbody2D::readApplied() {
    const b2Body* b = link_->body;
    Applied& a = applied_;
    a.bodyType = b->GetType() == b2_dynamicBody ? 0 : b->GetType() == b2_kinematicBody ? 1 : 2;
    a.mass = b->GetMass();
    a.useAutoMass = true; // Box2D's own mass is the automatic one
    a.gravityScale = b->GetGravityScale();
    a.drag = b->GetLinearDamping();
    a.angularDrag = b->GetAngularDamping();
    a.freezeRotation = b->IsFixedRotation();
    a.collisionDetection = b->IsBullet() ? 1 : 0;
    a.velocity = fromB2(b->GetLinearVelocity());
    a.angularVelocity = b->GetAngularVelocity() * kRad2Deg;
}

// Writes the field and its record together, so the next push() sees no difference and does not
// send the value back. An edit not yet pushed is overwritten.
void Rigidbody2D::pull() {
    b2Body* b = link_->body;
    velocity = applied_.velocity = fromB2(b->GetLinearVelocity());
    angularVelocity = applied_.angularVelocity = b->GetAngularVelocity() * kRad2Deg;
}

void Rigidbody2D::applyMass() {
    if (!link_) return;
    b2Body* b = link_->body;
    applied_.mass = mass;
    applied_.useAutoMass = useAutoMass;
    // Only dynamic bodies have mass. The choice is recorded anyway, and push() calls this again
    // when the type changes.
    if (b->GetType() != b2_dynamicBody) return;
    // Starts again from the fixtures; otherwise the figures read below would be those an earlier
    // call had set.
    b->ResetMassData();
    if (useAutoMass) {
        // Game rules scale their pushes by `mass`: it must be the mass the body moves with.
        mass = applied_.mass = b->GetMass();
        return;
    }
    // Keep the shape's centre and spread its inertia over the chosen total mass.
    b2MassData md;
    b->GetMassData(&md);
    // Box2D replaces a mass of zero or less with 1, so a tiny positive one is sent instead.
    float target = mass > 0 ? mass : 1e-4f;
    float auto_ = b->GetMass();
    b2Vec2 c = b->GetLocalCenter();
    // Box2D gives inertia about the body's origin, so the centre's offset is taken out, the rest
    // scaled, and the offset put back for the new mass. With mass 2, centre (1,0) and I = 3,
    // iCentre is 1; a target of 4 gives 1 * 2 + 4 * 1 = 6.
    float iCentre = md.I - auto_ * b2Dot(c, c);
    md.mass = target;
    md.I = auto_ > 0 ? iCentre * (target / auto_) + target * b2Dot(c, c) : 0.0f;
    md.center = c;
    b->SetMassData(&md);
}

// An impulse changes velocity at once, so it is pulled back: velocity (3,0) set just before an
// impulse of (2,0) on mass 2 reads (4,0) afterwards. A force only adds up until the step, so there
// is nothing to pull yet.
void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (!link_) return;
    push();
    b2Body* b = link_->body;
    if (mode == ForceMode2D::Impulse) {
        b->ApplyLinearImpulseToCenter(toB2(force), true);
        pull();
    } else {
        b->ApplyForceToCenter(toB2(force), true);
    }
}

// Away from the centre of mass this also changes the spin, which pull() reads back as well.
void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!link_) return;
    push();
    b2Body* b = link_->body;
    if (mode == ForceMode2D::Impulse) {
        b->ApplyLinearImpulse(toB2(force), toB2(worldPoint), true);
        pull();
    } else {
        b->ApplyForce(toB2(force), toB2(worldPoint), true);
    }
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!link_) return;
    push();
    b2Body* b = link_->body;
    if (mode == ForceMode2D::Impulse) {
        b->ApplyAngularImpulse(torque, true);
        pull();
    } else {
        b->ApplyTorque(torque, true);
    }
}

// Pushing first matters because a new type or velocity wakes a body. Box2D zeroes the velocities
// of a body put to sleep, and pull() shows that in the fields.
void Rigidbody2D::sleep() {
    if (!link_) return;
    push();
    link_->body->SetAwake(false);
    pull();
}

void Rigidbody2D::wakeUp() {
    if (!link_) return;
    push();
    link_->body->SetAwake(true);
}

void Rigidbody2D::setObjectRotation(float deg) {
    GameObject* obj = gameObject();
    auto* p = link_ ? Physics2D::find(engine()) : nullptr;
    if (!p) {
        obj->setRotation(deg);
        return;
    }
    detail::PhysicsImpl& im = p->impl();
    // A body behind its object (moved from code) still gets the whole transform before the
    // step; one in step with it stays so, and so do the others when nothing else moved.
    const bool inStep = link_->key == detail::transformKey(obj);
    const bool fresh = im.seenMoves == engine().watchedMoves();
    obj->setRotation(deg);
    if (inStep) link_->key = detail::transformKey(obj);
    if (inStep && fresh && !im.nestedBodies) im.seenMoves = engine().watchedMoves();
}

bool Rigidbody2D::isAwake() const {
    return link_ && link_->body->IsAwake();
}

// A static body may lag behind its object after a step, so it is caught up before being read.
Vec2 Rigidbody2D::position() const {
    if (link_) detail::catchUp(gameObject());
    return link_ ? fromB2(link_->body->GetPosition()) : gameObject()->position().xy();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (link_) detail::catchUp(gameObject());
    return link_ ? fromB2(link_->body->GetWorldCenter()) : position();
}

// About the body's origin, not its centre of mass; 0 without a body.
float Rigidbody2D::inertia() const {
    return link_ ? link_->body->GetInertia() : 0.0f;
}

Vec2 Rigidbody2D::pointVelocity(Vec2 worldPoint) const {
    return link_ ? fromB2(link_->body->GetLinearVelocityFromWorldPoint(toB2(worldPoint))) : Vec2();
}

TD_COMPONENT(Rigidbody2D, Component) {
    f.field("bodyType", &Rigidbody2D::bodyType)
        .field("mass", &Rigidbody2D::mass)
        .field("useAutoMass", &Rigidbody2D::useAutoMass)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("drag", &Rigidbody2D::drag)
        .field("angularDrag", &Rigidbody2D::angularDrag)
        .field("velocity", &Rigidbody2D::velocity)
        .field("angularVelocity", &Rigidbody2D::angularVelocity)
        .field("freezeRotation", &Rigidbody2D::freezeRotation)
        .field("collisionDetection", &Rigidbody2D::collisionDetection);
}

} // namespace engine
