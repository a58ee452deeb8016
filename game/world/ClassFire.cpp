/*
 * Plays a looping flame sound, passes each collider that stays in the trigger to its object's
 * onFire, and fades the flame out on contact with water. The isStartDestroy flag links the two
 * trigger handlers: once water sets it, burning stops at once although the flame is still fading.
 */
#include "game/world/ClassFire.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/text_sound/Sound.h"
#include "game/world/ClassStaticObjects.h"

TD_COMPONENT(ClassFire, ClassBaseGameObject) {
    f.field("soundFire", &ClassFire::soundFire);
}

TD_COMPONENT(ClassIskra, Component) {}

void ClassFire::start() {
    ClassBaseGameObject::start();
    audioSours = gameObject()->addComponent<engine::AudioSource>();
    Sound::Play(audioSours.get(), soundFire, kSoundVolume, true, false, true);
}

void ClassFire::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->name() != FireNames::kTriggerWater || isStartDestroy) return;
    // Set before the fade starts, so a second water contact cannot start another one.
    isStartDestroy = true;
    startAlphaTo0(true, kFadeStep);
}

void ClassFire::onTriggerStay(engine::Collider& other) {
    if (isStartDestroy) return;
    if (auto* s = other.gameObject()->getComponent<ClassStaticObjects>()) s->onFire(this);
}

ClassIskra::ClassIskra() {
    onMessage("stopAnimate", [this] { stopAnimate(); });
}

void ClassIskra::stopAnimate() {
    engine().destroy(gameObject());
}
