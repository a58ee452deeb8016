#pragma once
// Effects: played on sources that the calling components own, routed through the mixer's
// "sound" group.
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Ref.h"

class Sound {
public:
    // The mixer "MyAudioMixer" of the running game (null without one). Looked up each time
    // rather than kept: the mixer belongs to the engine, which a process may outlive.
    static engine::AudioMixer* mixer();

    // Sources that have played a looping or long sound; exists between Init and
    // DestroyAllSounds. Nothing reads it.
    static inline std::unique_ptr<std::vector<engine::Ref<engine::AudioSource>>> arrSounds;

    // With isReplaceClipIfTheSame false, a source that already holds `clip` only takes the
    // new volume and looping, and a sound it is playing goes on undisturbed.
    static void Play(engine::AudioSource* sourse, const engine::ClipRef& clip, float volume = 0.5f,
                     bool isLooping = false, bool isLong = false,
                     bool isReplaceClipIfTheSame = true);
    // Silences the "sound" group (or not) and stores the effects switch.
    static void SetIsMute(bool isMute);

    static void Init();
    static void DestroyAllSounds();
    static void PlayAllSounds() {}
    static void StopAllSounds() {}
};
