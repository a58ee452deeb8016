/*
 * Switches small helpers for swarm levels by polling other objects: two walls follow the sign of a
 * rotation at each physics step, and one watches for the start of a destruction each frame. A
 * separate component wakes a chosen body on collision.
 */
#include "game/disasters/ClassBeeWalls.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/world/ClassDestroyObjects.h"

TD_COMPONENT(ClassWakeUpFromBee, engine::Component) {
    f.field("body", &ClassWakeUpFromBee::body);
}
TD_COMPONENT(ClassWallForBeeIfNoWater, engine::Component) {
    f.field("coll", &ClassWallForBeeIfNoWater::coll);
    f.field("doska", &ClassWallForBeeIfNoWater::doska);
}
TD_COMPONENT(wallForBeeLookRotation, engine::Component) {
    f.field("coll", &wallForBeeLookRotation::coll);
    f.field("objectLookR", &wallForBeeLookRotation::objectLookR);
}
TD_COMPONENT(ClassWallBeeDestroyIfDinamitStart, ClassBaseGameObject) {
    f.field("dinamit", &ClassWallBeeDestroyIfDinamitStart::dinamit);
}

// Callers use only the sign: 90 degrees gives about 0.71, -90 about -0.71. Upright gives 0, which
// counts as not positive.
float RotationQuaternionZ(const engine::GameObject* o) {
    return std::sin(o->rotation() * engine::kDeg2Rad / 2);
}

void ClassWakeUpFromBee::onCollisionEnter(const engine::Collision& collision) {
    if (auto* b = body.get()) b->wakeUp();
    if (collision.gameObject)
        engine::log::info("{}: woken by {}", gameObject()->name(), collision.gameObject->name());
}

void ClassWallForBeeIfNoWater::start() {
    if (auto* c = coll.get()) c->setEnabled(true);
}

// The wall stands at zero or negative tilt and opens on a positive one, and it can close again if
// the plank swings back. Without a plank it keeps the enabled state from start().
void ClassWallForBeeIfNoWater::fixedUpdate() {
    engine::BoxCollider2D* c = coll.get();
    engine::GameObject* d = doska.get();
    if (c && d) c->setEnabled(!(RotationQuaternionZ(d) > 0));
}

void wallForBeeLookRotation::start() {
    if (auto* c = coll.get()) c->setEnabled(false);
}

// The opposite rule to the plank wall: closed only while the tilt is positive, so an upright
// object leaves it open.
void wallForBeeLookRotation::fixedUpdate() {
    engine::BoxCollider2D* c = coll.get();
    engine::GameObject* o = objectLookR.get();
    if (c && o) c->setEnabled(RotationQuaternionZ(o) > 0);
}

void ClassWallBeeDestroyIfDinamitStart::update() {
    ClassBaseGameObject::update();
    // The component is looked up afresh each frame, so a missing object or one without
    // ClassDestroyObjects leaves isLive as it is.
    engine::GameObject* o = dinamit.get();
    auto* d = o ? o->getComponent<ClassDestroyObjects>() : nullptr;
    if (d && d->isDestroyStart) isLive = false;
}
