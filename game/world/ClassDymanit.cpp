/*
 * Puts a countdown between the hit and the explosion that the base class would start directly.
 * startTimer lights the fuse and sets isDestroyStart, so the base ignores further contacts and
 * fire while fixedUpdate counts down. At the end startBlowAndDesroy places the blast, whose middle
 * calls OnMiddleAnimation to break the object and shake the camera. The area component lights the
 * same fuse from outside, once.
 */
#include "game/world/ClassDymanit.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextRenderer.h"
#include "game/text_sound/Sound.h"
#include "game/world/ClassMaslo.h"

TD_COMPONENT(ClassDymanit, ClassDestroyObjects) {
    f.field("kForce", &ClassDymanit::kForce);
    f.field("step", &ClassDymanit::step);
    f.field("sizeStep", &ClassDymanit::sizeStep);
    f.field("isDynamicBodyForJoint", &ClassDymanit::isDynamicBodyForJoint);
    f.field("textTimer", &ClassDymanit::textTimer);
    f.field("soundFitil", &ClassDymanit::soundFitil);
    f.field("ignorObject", &ClassDymanit::ignorObject);
    f.field("isSlowTimeScale", &ClassDymanit::isSlowTimeScale);
}

TD_COMPONENT(ClassAreaBoomDynamit, ClassBaseGameObject) {
    f.field("dynamit", &ClassAreaBoomDynamit::dynamit);
    f.field("objectInArea", &ClassAreaBoomDynamit::objectInArea);
}

namespace {
// Cracks never happen; the lightest touch counts as a destroying hit.
constexpr float kNoCrack = 99999;
// Force is 10 times the squared speed, so speed 0.04 gives 0.016 and counts, while 0.03 gives
// 0.009 and doesn't.
constexpr float kAnyTouch = 0.01f;
constexpr int kFireTicks = 40;
constexpr float kFuseVolume = 0.4f;
} // namespace

void ClassDymanit::start() {
    ClassDestroyObjects::start();
    isRealDynamicBody = isDynamicBodyForJoint;
    audioSours = gameObject()->addComponent<engine::AudioSource>();
    createOwnPhysicParam(kNoCrack, kAnyTouch);
    // Set after the base start, so this value is the one that stands.
    timeInFire2 = kFireTicks;
    isAllowImpFromBlow = false;
    showStep(false);
}

void ClassDymanit::showStep(bool isShow) {
    engine::TextRenderer* t = textTimer.get();
    if (!t) return;
    t->setEnabled(isShow);
    t->text = std::to_string(step);
}

void ClassDymanit::fixedUpdate() {
    ClassDestroyObjects::fixedUpdate();
    if (!isCounting || !isLive) return;
    if (++timer < sizeStep) return;
    timer = 0;
    // With step 3 and sizeStep 20 the display goes to 2, 1 and 0 after 20, 40 and 60 physics
    // steps, and the blast comes at 80: the 0 is shown for a full interval too.
    if (step-- == 0) {
        showStep(false);
        if (isSlowTimeScale) engine().time().timeScale = kSlowTimeScale;
        startBlowAndDesroy(kForce);
        return;
    }
    showStep(true);
}

// Tests isLive rather than isDestroyStart, so a blast also cuts short a fuse that is already
// burning.
void ClassDymanit::onBlow(engine::Vec3, float) {
    if (!isLive) return;
    // No push: it goes off in its next physics step.
    step = 0;
    isDestroyStart = true;
    isCounting = true;
    // The next fixedUpdate raises this past sizeStep and finds step at 0, which fires at once.
    timer = sizeStep;
}

void ClassDymanit::setDamageFromCollision(const engine::Collision* collision, float) {
    if (isDestroyStart) return;
    // Touching ignorObject doesn't light the fuse; a hit that comes without a contact does.
    if (collision && ignorObject && collision->gameObject == ignorObject.get()) return;
    startTimer();
}

void ClassDymanit::startTimer() {
    if (isDestroyStart || !isLive) return;
    Sound::Play(audioSours.get(), soundFitil, kFuseVolume);
    isDestroyStart = true;
    isCounting = true;
    showStep(true);
}

void ClassDymanit::OnMiddleAnimation() {
    if (!isLive) return; // a second blast of its own reaches its middle too
    createOskoloks();
    shakeCameraForBlast();
}

engine::Vec2 ClassDymanit::getImpForOskoloks() {
    return {1.5f, 1.8f};
}

engine::Vec2 ClassDymanit::getRotationForOskoloks() {
    return {0.1f, 0.3f};
}

// isLive serves as a one-time switch, turned off after lighting the fuse or when either reference
// is empty.
void ClassAreaBoomDynamit::onTriggerEnter(engine::Collider& other) {
    if (!isLive) return;
    if (!dynamit || !objectInArea) {
        isLive = false;
        return;
    }
    engine::GameObject* o = other.gameObject();
    engine::Rigidbody2D* rb = other.attachedRigidbody();
    // The body's object is compared too, so a collider on a child of objectInArea counts as that
    // object entering.
    if (o != objectInArea.get() && !(rb && rb->gameObject() == objectInArea.get())) return;
    dynamit->startTimer();
    isLive = false;
}
