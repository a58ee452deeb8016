/*
 * Joins two bodies at run time: trigger enter and stay both lead to touch(), which works once and
 * then latches isJointExists. A collider without a rigid body changes nothing, so a later contact
 * can still make the joint.
 */
#include "game/world/ClassRevolute.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

TD_COMPONENT(ClassRevolute, ClassBaseGameObject) {}
TD_COMPONENT(ClassJointWithGround, ClassBaseGameObject) {}

void ClassRevolute::touch(engine::Collider& other) {
    if (isJointExists) return;
    auto* rb = other.gameObject()->getComponent<engine::Rigidbody2D>();
    auto* hinge = gameObject()->getComponent<engine::HingeJoint2D>();
    if (!rb || !hinge) return;
    hinge->autoConfigureConnectedAnchor = false;
    hinge->anchor = {0, 0};
    // This object's position is expressed in the other body's local space, so both anchor points
    // coincide when the bodies join.
    hinge->connectedAnchor = rb->gameObject()->inverseTransformPoint(gameObject()->position().xy());
    hinge->setConnectedBody(rb);
    rb->setType(engine::BodyType::Dynamic);
    isJointExists = true;
    if (auto* circle = gameObject()->getComponent<engine::CircleCollider2D>()) {
        circle->isTrigger = false;
        circle->refresh();
    }
}
