/*
 * Sounds the banner's fanfare when the animation sends its playSound message, on an audio source
 * added at start.
 */
#include "game/eggs/ClassEggcellent.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "game/menus/UiSounds.h"

TD_COMPONENT(ClassEggcellent, ClassBaseAnimation) {
    f.field("isHideIfSettingNoText", &ClassEggcellent::isHideIfSettingNoText);
    f.field("soundFanfar", &ClassEggcellent::soundFanfar);
}

ClassEggcellent::ClassEggcellent() {
    onMessage("playSound", [this] { playSound(); });
}

void ClassEggcellent::start() {
    ClassBaseAnimation::start();
    ui_sounds::orDefault(soundFanfar, ui_sounds::kFanfar);
    audioSours = gameObject()->addComponent<engine::AudioSource>();
}

void ClassEggcellent::playSound() {
    // An empty clip leaves before the flag is raised, so one set later can still sound.
    if (isSoundPlayed || soundFanfar.empty()) return;
    isSoundPlayed = true;
    ui_sounds::play(audioSours.get(), soundFanfar, kVolume);
}
