#pragma once
// The single music player. It lives on its own object that survives scene changes, so a
// track keeps playing into the next scene when that scene asks for the same one.
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ClassMusic : public engine::Component {
public:
    static inline engine::Ref<ClassMusic> Music;
    // The player; made on first use.
    static ClassMusic* Instance();

    // Nothing starts while music is off. The clip already playing goes on, volume unchanged.
    static void PlayMusic(const engine::ClipRef& clip, float volume = 1, bool isLooping = true);
    static void StopMusic();
    // Pausing holds the track where it is; resuming goes on from there (a stopped track
    // starts again).
    static void PauseMusic();
    static void ResumeMusic();
    // Silences the "music" group (or not) and stores the music switch.
    static void SetIsMute(bool isMute);

    void awake() override;
    void onDestroy() override;

    engine::Ref<engine::AudioSource> audioSours;
};
