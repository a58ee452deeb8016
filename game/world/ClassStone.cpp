/*
 * Makes hard materials by clearing destroy permissions once the base start() has run.
 * ClassStoneOnBlow also delays its push: onBlow() works out the impulse and keeps it in vv, and
 * pushLate() applies it three physics steps later.
 */
#include "game/world/ClassStone.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

TD_COMPONENT(ClassMetal, ClassDestroyObjects) {}
TD_COMPONENT(ClassStone, ClassDestroyObjects) {}
TD_COMPONENT(ClassStena, ClassDestroyObjects) {}
TD_COMPONENT(ClassStoneOnBlow, ClassStone) {}

namespace {
// Physics steps between the blast reaching the stone and the stone rising.
constexpr int kLateSteps = 3;

void resistAll(ClassDestroyObjects& d) {
    d.isAllowDestroyFromCollision = false;
    d.isAllowDestroyFromFire = false;
    d.isAllowDestroyFromBlow = false;
}
} // namespace

void ClassMetal::start() {
    ClassDestroyObjects::start();
    // Comes after the base start(), so these values win over whatever that call leaves in the
    // flags.
    resistAll(*this);
}

void ClassStone::start() {
    ClassDestroyObjects::start();
    resistAll(*this);
}

void ClassStena::start() {
    ClassDestroyObjects::start();
    isAllowDestroyFromFire = false;
    isAllowDestroyFromCollision = false;
    isRealDynamicBody = false;
}

void ClassStoneOnBlow::onBlow(engine::Vec3 posBlow, float kForce) {
    engine::Rigidbody2D* b = body.get();
    if (!isAllowImpFromBlow || !b) return;
    // The push of a plain body, kept for later.
    const engine::Vec2 d = gameObject()->position().xy() - posBlow.xy();
    // Distance and mass are read at the blast, so moving during the wait does not alter the push.
    vv = d * (koefImpFromBlow * (b->mass * 5 * kForce));
    startRoutine(pushLate());
}

engine::Routine ClassStoneOnBlow::pushLate() {
    for (int i = 0; i < kLateSteps; ++i)
        co_await engine::wait::fixedStep();
    // The body is fetched again because it may have gone during the wait.
    if (engine::Rigidbody2D* b = body.get()) b->addForce(vv, engine::ForceMode2D::Impulse);
}
