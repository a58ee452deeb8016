/*
 * Takes a hailstone from its push downwards to its end, which comes by a hit or by water. Both
 * ways set isDestroyStarted, so whichever comes first decides how the stone goes, and both hand
 * over to runAnim(). The stone is then given up in stopAnim(), reached through the message of that
 * name.
 */
#include "game/disasters/ClassGrad.h"

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/ClassLevelController.h"
#include "game/text_sound/Sound.h"

TD_COMPONENT(ClassGrad, ClassDynamicObjects) {
    f.field("anim", &ClassGrad::anim);
    f.field("audioSource", &ClassGrad::audioSource);
    f.field("gradSvist", &ClassGrad::gradSvist);
    f.field("gradCollision", &ClassGrad::gradCollision);
    f.field("gradPss", &ClassGrad::gradPss);
}

ClassGrad::ClassGrad() {
    onMessage("stopAnim", [this] { stopAnim(); });
}

void ClassGrad::start() {
    ClassDynamicObjects::start();
    isReactOnVeter = false;
    if (auto* b = body.get()) b->addForce({0, kStartImpulse}, engine::ForceMode2D::Impulse);
    // Holds the animation still during the fall; runAnim() sets it going.
    if (auto* a = anim.get()) a->speed = 0;
    if (!audioSource) audioSource = gameObject()->addComponent<engine::AudioSource>();
    Sound::Play(audioSource.get(), gradSvist, kSvistVolume, false, false, true);
}

void ClassGrad::fixedUpdate() {
    ClassDynamicObjects::fixedUpdate();
    ++timeLive;
}

void ClassGrad::testOutScreen() {
    ClassLevelController* lc = ClassLevelController::LevelController.get();
    if (!lc) return;
    const engine::Vec3 p = gameObject()->position();
    // A stone above the screen is still on its way down.
    if (p.x > lc->outScreenX || p.x < -lc->outScreenX || p.y < -lc->outScreenY) isLive = false;
}

// The collider and body are removed so that the broken stone stays where it hit and strikes
// nothing else while its animation runs.
void ClassGrad::onCollisionEnter(const engine::Collision&) {
    if (isDestroyStarted) return;
    isDestroyStarted = true;
    Sound::Play(audioSource.get(), gradCollision,
                engine().random().range(kCrackVolumeMin, kCrackVolumeMax), false, false, true);
    engine::GameObject* o = gameObject();
    if (auto* c = o->getComponent<engine::CircleCollider2D>()) engine().destroy(c);
    if (auto* b = o->getComponent<engine::Rigidbody2D>()) engine().destroy(b);
    body.reset();
    runAnim(nullptr);
}

void ClassGrad::onCollisionExit(const engine::Collision&) {
    // Touching something on its very first step and leaving it again: it goes at once.
    if (timeLive <= 1) engine().destroy(gameObject());
}

void ClassGrad::inWaterEnter() {
    ClassDynamicObjects::inWaterEnter();
    if (isDestroyStarted) return;
    isDestroyStarted = true;
    // The body is kept here, unlike after a hit, so the stone goes on sinking, slowed by the drag,
    // as it melts.
    if (auto* b = body.get()) b->drag = kWaterDrag;
    runAnim("hideGrad");
}

// The base hears of every contact with fire, but the hiss sounds only for the first.
void ClassGrad::onFire(ClassBaseGameObject* classObjfire) {
    ClassDynamicObjects::onFire(classObjfire);
    if (isEnterInFire) return;
    isEnterInFire = true;
    Sound::Play(audioSource.get(), gradPss, kPssVolume, false, false, true);
}

void ClassGrad::runAnim(const char* state) {
    if (auto* a = anim.get()) {
        a->speed = 1;
        if (state) a->play(state);
        return;
    }
    invoke("stopAnim", kNoAnimLife);
}

void ClassGrad::stopAnim() {
    isLive = false;
    if (auto* a = anim.get()) a->speed = 0;
}
