/*
 * Plays music through one audio source on an object that is created on demand and outlives the
 * scene. The static calls reach that source through player() and do nothing when no engine exists.
 * The music switch acts in two places: IsMuteMusic keeps tracks from starting or resuming, and the
 * mixer group silences what already plays.
 */
#include "game/text_sound/ClassMusic.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/text_sound/ClassButMusic.h"
#include "game/text_sound/Sound.h"

TD_COMPONENT(ClassMusic, Component) {}

ClassMusic* ClassMusic::Instance() {
    if (auto* m = Music.get()) return m;
    engine::Engine* eng = engine::Engine::currentOrNull();
    if (!eng) return nullptr;
    auto* obj = eng->createObject("ClassMusic");
    obj->setSurvivesSceneChange(true);
    return obj->addComponent<ClassMusic>();
}

void ClassMusic::awake() {
    // Later Instance calls find the player through this reference instead of making a second
    // object.
    Music = this;
    audioSours = gameObject()->addComponent<engine::AudioSource>();
}

void ClassMusic::onDestroy() {
    if (Music.get() == this) Music.reset();
}

namespace {
engine::AudioSource* player() {
    ClassMusic* m = ClassMusic::Instance();
    return m ? m->audioSours.get() : nullptr;
}
} // namespace

void ClassMusic::PlayMusic(const engine::ClipRef& clip, float volume, bool isLooping) {
    if (ClassButMusic::IsMuteMusic == 1) return;
    engine::AudioSource* p = player();
    if (!p) return;
    if (!(p->clip == clip)) {
        p->stop();
        p->clip = clip;
        p->volume = volume;
        p->loop = isLooping;
        // Routes the track to the group whose level SetIsMute changes.
        p->outputGroup = "music";
        p->play();
        return;
    }
    // A paused track asked for again goes on from where it was.
    if (p->isPaused())
        p->unPause();
    else if (!p->isPlaying())
        p->play();
}

void ClassMusic::StopMusic() {
    engine::AudioSource* p = player();
    // The clip stays on the source, so asking PlayMusic for the same one later starts it again
    // through the not-playing branch.
    if (p && !p->clip.empty()) p->stop();
}

void ClassMusic::PauseMusic() {
    engine::AudioSource* p = player();
    if (p && !p->clip.empty()) p->pause();
}

void ClassMusic::ResumeMusic() {
    engine::AudioSource* p = player();
    if (!p || p->clip.empty() || ClassButMusic::IsMuteMusic == 1) return;
    if (p->isPaused())
        p->unPause();
    else if (!p->isPlaying())
        p->play();
}

// Leaves IsMuteMusic alone; the callers set that flag first.
void ClassMusic::SetIsMute(bool isMute) {
    if (auto* m = Sound::mixer()) m->setFloat("musicValume", isMute ? -80.0f : 0.0f);
    engine::prefs().setInt(ClassButMusic::MUSIC_IDSAVE, isMute ? 1 : 0);
}

void ClassButMusic::Init() {
    IsMuteMusic = engine::prefs().getInt(MUSIC_IDSAVE, 0);
    ClassMusic::SetIsMute(IsMuteMusic == 1);
}
