/*
 * Implements a stored on/off switch and its music and effects variants. Each variant sets its
 * store key before the base start reads the state; a press then flips isMute, swaps the pictures,
 * calls setOn or setOff and stores the result. Those overrides set a static flag that the players
 * check and pass the change to the mixer.
 */
#include "game/text_sound/ClassBaseButtonSound.h"

#include <cstdlib>

#include "engine/core/Fields.h"
#include "engine/store/Prefs.h"
#include "game/menus/UiSounds.h"
#include "game/text_sound/ClassButMusic.h"
#include "game/text_sound/ClassButSound.h"
#include "game/text_sound/ClassMusic.h"
#include "game/text_sound/Sound.h"

TD_COMPONENT(ClassBaseButtonSound, ClassBaseButton) {
    f.field("picOpen", &ClassBaseButtonSound::picOpen);
    f.field("picClose", &ClassBaseButtonSound::picClose);
    f.field("soundClick", &ClassBaseButtonSound::soundClick);
}
TD_COMPONENT(ClassButMusic, ClassBaseButtonSound) {}
TD_COMPONENT(ClassButSound, ClassBaseButtonSound) {}

void ClassBaseButtonSound::awake() {
    ClassBaseButton::awake();
    ui_sounds::orDefault(soundClick, ui_sounds::kClick);
}

void ClassBaseButtonSound::start() {
    ClassBaseButton::start();
    // The stored "off" (1) becomes 0 here and 1 again after the first flip below.
    isMute = std::abs(engine::prefs().getInt(idPrefs, 0) - 1);
    audioSours = gameObject()->addComponent<engine::AudioSource>();
    changeMode(true);
}

void ClassBaseButtonSound::onPointerDown() {
    ClassBaseButton::onPointerDown();
    changeMode();
    // After the switch: turning effects off is silent, turning them on clicks.
    Sound::Play(audioSours.get(), soundClick, kClickVolume, false, false, true);
}

// The value before the flip picks the "on" picture and the new value the "off" one, so exactly one
// of the two conditions holds.
void ClassBaseButtonSound::changeMode(bool isFirst) {
    const int was = isMute;
    isMute = was != 1 ? 1 : 0;
    if (auto* o = picOpen.get()) o->setActive(was == 1);
    if (auto* c = picClose.get()) c->setActive(isMute == 1);
    if (!isFirst) {
        if (isMute == 1)
            setOff();
        else
            setOn();
    }
    engine::prefs().setInt(idPrefs, isMute);
}

void ClassButMusic::start() {
    idPrefs = MUSIC_IDSAVE;
    ClassBaseButtonSound::start();
}

void ClassButMusic::setOn() {
    IsMuteMusic = 0;
    ClassMusic::SetIsMute(false);
}

void ClassButMusic::setOff() {
    // With the flag set, PlayMusic and ResumeMusic do nothing. A track already playing is not
    // stopped, only silenced, so it is heard again once music is turned on.
    IsMuteMusic = 1;
    ClassMusic::SetIsMute(true);
}

void ClassButSound::start() {
    idPrefs = SOUND_IDSAVE;
    ClassBaseButtonSound::start();
}

void ClassButSound::setOn() {
    IsMuteSound = 0;
    Sound::SetIsMute(false);
}

void ClassButSound::setOff() {
    IsMuteSound = 1;
    Sound::SetIsMute(true);
}
