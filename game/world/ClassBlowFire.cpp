#include "game/world/ClassBlowFire.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/world/ClassFire.h"
#include "game/world/ClassStaticObjects.h"

TD_COMPONENT(ClassBlowFire, ClassBaseGameObject) {}

ClassBlowFire::ClassBlowFire() {
    onMessage("onEnd", [this] { onEnd(); });
}

void ClassBlowFire::start() {
    ClassBaseGameObject::start();
    ShakeMainCamera(kShakeTime, kShakeStrength, kShakeVibrato, kShakeRandomness);
}

void ClassBlowFire::fixedUpdate() {
    // A resting world sleeps; the blast must still find the planks it lands among.
    if (auto* b = gameObject()->getComponent<engine::Rigidbody2D>()) b->wakeUp();
}

void ClassBlowFire::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->name() == FireNames::kTriggerWater) {
        if (isStartDestroy) return;
        isStartDestroy = true;
        startAlphaTo0(true, kFadeStep);
        return;
    }
    // The step it lands in counts: whatever it touches burns at once.
    burn(other);
}

void ClassBlowFire::onTriggerStay(engine::Collider& other) {
    burn(other);
}

void ClassBlowFire::burn(engine::Collider& other) {
    // Going out in water, it sets nothing more alight.
    if (isStartDestroy) return;
    if (auto* s = other.gameObject()->getComponent<ClassStaticObjects>()) s->onFireBlow(this);
}

void ClassBlowFire::onEnd() {
    engine().destroy(gameObject());
}
