/*
 * Sets up a breakable object that hits cannot break, and turns its bursting into fragments, a
 * camera shake and a flame. The blast call is forwarded with zero force, and the middle of the
 * animation triggers the fragments and then the shake. The flame is created inside createOskoloks,
 * so other callers of that method get it too.
 */
#include "game/world/ClassMaslo.h"

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

TD_COMPONENT(ClassMaslo, ClassDestroyObjects) {
    f.field("fire", &ClassMaslo::fire);
    f.field("isFireStateInStartPos", &ClassMaslo::isFireStateInStartPos);
}

namespace {
constexpr float kUnbreakable = 99999;
constexpr int kFireTicks = 200;
constexpr float kShakeTime = 1.1f;
constexpr float kShakeStrength = 0.45f;
constexpr int kShakeVibrato = 12;
constexpr float kShakeRandomness = 45;
} // namespace

void shakeCameraForBlast() {
    ShakeMainCamera(kShakeTime, kShakeStrength, kShakeVibrato, kShakeRandomness);
}

void ClassMaslo::start() {
    ClassDestroyObjects::start();
    // Both the crack and the destroy limit are put far above ordinary impacts.
    createOwnPhysicParam(kUnbreakable, kUnbreakable);
    timeInFire2 = kFireTicks;
    isAllowImpFromBlow = false;
    startPos = gameObject()->position();
}

void ClassMaslo::startBlowAndDesroy(float) {
    // Its blast breaks what it reaches and pushes nothing.
    ClassDestroyObjects::startBlowAndDesroy(0);
}

void ClassMaslo::OnMiddleAnimation() {
    createOskoloks();
    shakeCameraForBlast();
}

void ClassMaslo::createOskoloks() {
    if (!isLive) return; // broken already: one flame
    // Position and box height are taken before the base call, and the flame is placed from these
    // values.
    const engine::Vec3 at = isFireStateInStartPos ? startPos : gameObject()->position();
    float h = 0;
    if (auto* box = gameObject()->getComponent<engine::BoxCollider2D>()) h = box->size.y;
    ClassDestroyObjects::createOskoloks();
    if (fire.empty()) return;
    // Raised by half the box height: a box 2 high at y 5 puts the flame at y 6. Without a box it
    // stays at y 5.
    if (engine::GameObject* flame = engine::instantiate(fire, at, 0))
        flame->setPosition({at.x, at.y + h / 2, 0});
}
