/*
 * Plays effects on sources owned by the callers and applies the effects switch to the mixer and
 * the store. Looping and long sounds are also noted in a list that exists between Init and
 * DestroyAllSounds.
 */
#include "game/text_sound/Sound.h"

#include "engine/store/Prefs.h"
#include "game/text_sound/ClassButSound.h"

engine::AudioMixer* Sound::mixer() {
    return engine::AudioMixer::load("MyAudioMixer");
}

void Sound::Play(engine::AudioSource* sourse, const engine::ClipRef& clip, float volume,
                 bool isLooping, bool isLong, bool isReplaceClipIfTheSame) {
    if (!sourse || !engine::resolveClip(clip)) return;
    if ((isLooping || isLong) && arrSounds) arrSounds->emplace_back(sourse);
    // Without the replace flag, asking for the clip the source already holds only updates volume,
    // loop and group; it does not restart. While effects are off the clip is set but not started.
    const bool replace = isReplaceClipIfTheSame || !(sourse->clip == clip);
    if (replace) sourse->clip = clip;
    sourse->setVolume(volume);
    sourse->loop = isLooping;
    sourse->outputGroup = "sound";
    if (replace && ClassButSound::IsMuteSound != 1) sourse->play();
}

void Sound::SetIsMute(bool isMute) {
    if (auto* m = mixer()) m->setFloat("soundsValume", isMute ? -80.0f : 1.0f);
    engine::prefs().setInt(ClassButSound::SOUND_IDSAVE, isMute ? 1 : 0);
}

void Sound::Init() {
    arrSounds = std::make_unique<std::vector<engine::Ref<engine::AudioSource>>>();
}

// Drops the references only; the sources themselves are not stopped here.
void Sound::DestroyAllSounds() {
    if (arrSounds) arrSounds->clear();
    arrSounds.reset();
}

void ClassButSound::Init() {
    IsMuteSound = engine::prefs().getInt(SOUND_IDSAVE, 0);
    Sound::SetIsMute(IsMuteSound == 1);
}
