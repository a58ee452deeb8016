#pragma once
// The tests' silent audio: it plays nothing, like the game's, and keeps every play so a test
// can read what was played. TestMain makes every silent backend of the tests one of these.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace testing_support {

class RecordingBackend : public engine::audio::SilentBackend {
public:
    struct Play {
        std::string clip;
        float volume; // the source's volume
        float gain;   // the group's mixer gain when it started
        bool loop;
        std::string group;
    };
    std::vector<Play> log;

    int play(const engine::AudioClip& clip, float volume, float gain, bool loop,
             const std::string& group) override {
        log.push_back({clip.path(), volume, gain, loop, group});
        return SilentBackend::play(clip, volume, gain, loop, group);
    }
};

// The recording behind an audio system, or null when it plays through a device.
inline RecordingBackend* recorded(engine::audio::AudioSystem& audio) {
    return dynamic_cast<RecordingBackend*>(&audio.backend());
}
inline RecordingBackend* recorded(engine::audio::AudioSystem* audio) {
    return audio ? recorded(*audio) : nullptr;
}

} // namespace testing_support
