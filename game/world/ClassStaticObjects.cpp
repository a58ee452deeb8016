/*
 * Gives level objects their shared physical base. start() looks up the rigid body that onBlow()
 * later pushes, and onFire() counts timeInFire2 down. The physics step and the fire blast do
 * nothing at this level and are left to derived classes.
 */
#include "game/world/ClassStaticObjects.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

using engine::Vec2;
using engine::Vec3;

TD_COMPONENT(ClassStaticObjects, ClassBaseGameObject) {
    f.field("ownFriction", &ClassStaticObjects::ownFriction);
    f.field("ownBounciness", &ClassStaticObjects::ownBounciness);
    f.field("impactToDestroy", &ClassStaticObjects::impactToDestroy);
    f.field("impactToCrack", &ClassStaticObjects::impactToCrack);
    f.field("timeWaitDestroy", &ClassStaticObjects::timeWaitDestroy);
    f.field("timeInFire2", &ClassStaticObjects::timeInFire2);
    f.field("koefImpFromBlow", &ClassStaticObjects::koefImpFromBlow);
    f.field("isAllowImpFromBlow", &ClassStaticObjects::isAllowImpFromBlow);
    f.field("isRealDynamicBody", &ClassStaticObjects::isRealDynamicBody);
}

TD_COMPONENT(ClassRock, ClassStaticObjects) {}

void ClassStaticObjects::start() {
    ClassBaseGameObject::start();
    body = engine::Ref<engine::Rigidbody2D>(gameObject()->getComponent<engine::Rigidbody2D>());
}

void ClassStaticObjects::fixedUpdate() {}

void ClassStaticObjects::onFireBlow(ClassBaseGameObject*) {}

void ClassStaticObjects::onFire(ClassBaseGameObject*) {
    // One is taken per call, so the default of 100 is used up after a hundred unpaused calls.
    if (!isPause) --timeInFire2;
}

void ClassStaticObjects::onBlow(Vec3 posBlow, float kForce) {
    if (!isAllowImpFromBlow) return;
    engine::Rigidbody2D* b = body.get();
    if (!b) return;
    // Not normalised: the farther from the centre, the harder the push.
    const Vec2 d = gameObject()->position().xy() - posBlow.xy();
    // Mass is a factor, so the change of speed does not depend on it: at distance 2, with both
    // factors 1, mass 3 gets an impulse of 30, a speed change of 10.
    b->addForce(d * (koefImpFromBlow * (b->mass * 5 * kForce)), engine::ForceMode2D::Impulse);
}

void ClassRock::start() {
    ClassStaticObjects::start();
}
