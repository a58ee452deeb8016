/*
 * Turns trigger reports into a joint between two bodies. The first reports fill the two body
 * references and record the maker's position in each body's space; a later report builds the
 * joint, sets both body types, hangs the maker on one body and removes its box. Subclasses change
 * the joint kind and what happens afterwards through virtual hooks, while the building order stays
 * in makeJoint. A maker that stays alive checks both bodies every frame and fades when one is
 * lost.
 */
#include "game/world/ClassJoint.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/world/ClassStaticObjects.h"

using engine::Rigidbody2D;

namespace {
// Alpha taken off each 0.03 s while a clamp that lost a body fades away.
constexpr float kFadeStep = 0.03f;
} // namespace

TD_COMPONENT(ClassJoint, ClassBaseGameObject) {
    f.field("isAutomatic", &ClassJoint::isAutomatic);
}
TD_COMPONENT(ClassHomut, ClassJoint) {
    f.field("isDestoryAfterJoint", &ClassHomut::isDestoryAfterJoint);
}
TD_COMPONENT(ClassJointFixed, ClassHomut) {}

bool gatherJointBodies(engine::Collider& other, engine::Ref<Rigidbody2D>& body1,
                       engine::Ref<Rigidbody2D>& body2) {
    if (other.isTrigger) return false;
    Rigidbody2D* rb = other.gameObject()->getComponent<Rigidbody2D>();
    if (!rb) return false;
    if (!body1) {
        // Returning false here and after filling body2 delays the joint to a later report, which
        // may come from either body again.
        body1 = engine::Ref<Rigidbody2D>(rb);
        return false;
    }
    if (!body2) {
        // A body that reports again, or through a second collider, must not be joined to itself.
        if (body1.get() != rb) body2 = engine::Ref<Rigidbody2D>(rb);
        return false;
    }
    return true;
}

void setJoinedBodyType(Rigidbody2D& body) {
    // A body whose object has no ClassStaticObjects keeps the type it has.
    if (auto* so = body.gameObject()->getComponent<ClassStaticObjects>())
        body.setType(so->isRealDynamicBody ? engine::BodyType::Dynamic
                                           : engine::BodyType::Kinematic);
}

void ClassJoint::touch(engine::Collider& other) {
    if (!isAutomatic || isJointExists || isStartDestroy) return;
    const bool ready = gatherJointBodies(other, body1, body2);
    const engine::Vec2 at = gameObject()->position().xy();
    // Tested after the gathering, so each anchor is recorded in the same call that first stores
    // its body and is not moved by later reports.
    if (body1 && !isAnchor1Known) {
        anchor1 = body1->gameObject()->inverseTransformPoint(at);
        isAnchor1Known = true;
    }
    if (body2 && !isAnchor2Known) {
        anchor2 = body2->gameObject()->inverseTransformPoint(at);
        isAnchor2Known = true;
    }
    if (ready) makeJoint();
}

bool ClassJoint::hasOwnKind(const Rigidbody2D& body) const {
    return body.gameObject()->getComponent<engine::HingeJoint2D>() != nullptr;
}

engine::Joint2D* ClassJoint::addOwnKind(engine::GameObject& on) {
    return on.addComponent<engine::HingeJoint2D>();
}

// Must name the same joint class as addOwnKind, or the check in makeJoint would look for the wrong
// kind.
bool ClassHomut::hasOwnKind(const Rigidbody2D& body) const {
    return body.gameObject()->getComponent<engine::FixedJoint2D>() != nullptr;
}

engine::Joint2D* ClassHomut::addOwnKind(engine::GameObject& on) {
    return on.addComponent<engine::FixedJoint2D>();
}

void ClassJoint::makeJoint() {
    // Each body carries at most one joint of a kind.
    if (hasOwnKind(*body2)) {
        // The joint component is added to body2, so a body2 that already has one changes places
        // with body1. The anchors move along, because each is valid only in its own body's space.
        std::swap(body1, body2);
        std::swap(anchor1, anchor2);
    }
    engine::GameObject* o1 = body1->gameObject();
    engine::GameObject* o2 = body2->gameObject();
    engine::Joint2D* j = addOwnKind(*o2);
    j->autoConfigureConnectedAnchor = false;
    j->enableCollision = false;
    // The joint sits on o2, so its own anchor is the one measured on body2 and the connected
    // anchor the one measured on body1.
    j->anchor = anchor2;
    j->connectedAnchor = anchor1;
    j->setConnectedBody(body1.get());
    joint = engine::Ref<engine::Joint2D>(j);
    isJointExists = true;
    setJoinedBodyType(*body1);
    setJoinedBodyType(*body2);
    gameObject()->setParent(o1, true);
    if (auto* box = gameObject()->getComponent<engine::BoxCollider2D>()) engine().destroy(box);
    afterJoint();
}

void ClassJoint::afterJoint() {
    isLive = false;
}

void ClassHomut::afterJoint() {
    // Without the flag the clamp lives on, and update can later notice a lost body.
    if (isDestoryAfterJoint) isLive = false;
}

void ClassJointFixed::start() {
    ClassHomut::start();
    // Set after the base start, so it replaces whatever the field held and the maker goes once the
    // joint is made.
    isDestoryAfterJoint = true;
}

void ClassJoint::update() {
    ClassBaseGameObject::update();
    // A maker that is not automatic neither gathers bodies in touch nor fades here.
    if (isDestroyWas || !isAutomatic || !isJointExists || isStartDestroy) return;
    if (body1 && body2) return;
    isStartDestroy = true;
    startAlphaTo0(true, kFadeStep);
}

void ClassJoint::destroy() {
    ClassBaseGameObject::destroy();
    body1.reset();
    body2.reset();
    joint.reset();
}
