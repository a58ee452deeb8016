/*
 * Turns joint components into Box2D joints and lists their settings as fields. Enabling a joint
 * files a request with the physics world and disabling cancels it; `make` then receives the two
 * bodies and the anchors in world space, and each subclass fills in its own Box2D definition.
 * Settings are copied into that definition once, so a later change to a field reaches the
 * simulation only through `rebuild()`.
 */
#include "engine/physics/Joint2D.h"

#include "engine/core/Fields.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine {

using detail::toB2;

std::string Joint2D::where() const {
    const std::string& t = typeName();
    return (t.empty() ? std::string("joint") : t) + " on \"" + gameObject()->name() + "\"";
}

void Joint2D::onEnable() {
    Physics2D::of(engine()).impl().requestJoint(this);
}

void Joint2D::onDisable() {
    // `find` rather than `of`, so that disabling a joint never creates a physics world just to
    // cancel in it.
    if (auto* p = Physics2D::find(engine())) p->impl().cancelJoint(this);
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
    connectedBody = body;
    rebuild();
}

void Joint2D::rebuild() {
    auto* p = Physics2D::find(engine());
    if (!p) return;
    // Cancelled first, so the old joint is not left beside the new one. A disabled joint stops
    // here and asks again in `onEnable`.
    p->impl().cancelJoint(this);
    if (isActiveAndEnabled()) p->impl().requestJoint(this);
}

b2Joint* HingeJoint2D::make(b2World& world, b2Body* a, b2Body* b, Vec2 worldA, Vec2 worldB) {
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = a->GetLocalPoint(toB2(worldA));
    def.localAnchorB = b->GetLocalPoint(toB2(worldB));
    // The present angle between the bodies counts as zero: with a at 10 degrees and b at 40 the
    // reference is 30, `jointAngle()` starts at 0 and the limits are measured from there.
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.collideConnected = enableCollision;
    def.enableLimit = useLimits;
    def.lowerAngle = lowerAngle * kDeg2Rad;
    def.upperAngle = upperAngle * kDeg2Rad;
    def.enableMotor = useMotor;
    def.motorSpeed = motorSpeed * kDeg2Rad;
    def.maxMotorTorque = maxMotorTorque;
    return world.CreateJoint(&def);
}

float HingeJoint2D::jointAngle() const {
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * kRad2Deg : 0.0f;
}

b2Joint* FixedJoint2D::make(b2World& world, b2Body* a, b2Body* b, Vec2 worldA, Vec2 worldB) {
    b2WeldJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = a->GetLocalPoint(toB2(worldA));
    def.localAnchorB = b->GetLocalPoint(toB2(worldB));
    // Welds the bodies at the angle they have now; left at its default of 0, the joint would turn
    // them until their angles matched.
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.collideConnected = enableCollision;
    return world.CreateJoint(&def);
}

TD_COMPONENT(Joint2D, Component) {
    f.field("connectedBody", &Joint2D::connectedBody)
        .field("anchor", &Joint2D::anchor)
        .field("connectedAnchor", &Joint2D::connectedAnchor)
        .field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor)
        .field("enableCollision", &Joint2D::enableCollision);
}
TD_COMPONENT(HingeJoint2D, Joint2D) {
    f.field("useLimits", &HingeJoint2D::useLimits)
        .field("lowerAngle", &HingeJoint2D::lowerAngle)
        .field("upperAngle", &HingeJoint2D::upperAngle)
        .field("useMotor", &HingeJoint2D::useMotor)
        .field("motorSpeed", &HingeJoint2D::motorSpeed)
        .field("maxMotorTorque", &HingeJoint2D::maxMotorTorque);
}
TD_COMPONENT(FixedJoint2D, Joint2D) {}

} // namespace engine
