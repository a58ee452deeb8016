#pragma once
// Sound: clips (WAV, OGG) by path under content/sounds, sources on objects, and one mixer
// with the groups "music" and "sound". Plays through SDL_mixer, or through a silent backend
// when there is no audio device (tests, headless runs, a machine without sound).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class Engine;

class AudioClip {
public:
    // content/sounds/PATH.ogg or .wav; null (logged) when missing.
    static std::shared_ptr<AudioClip> load(const std::string& path);
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    // Seconds; 0 when unknown.
    float length() const { return length_; }

private:
    std::string path_, file_;
    float length_ = 0;
};
// The clip a field names, loaded once and kept in the reference's cache.
AudioClip* resolveClip(const ClipRef& ref);

// Groups and their exposed volumes in decibels (-80 is silent).
class AudioMixer {
public:
    AudioMixer();
    // The mixer of the running game ("MyAudioMixer"); null without an engine.
    static AudioMixer* get();
    // The mixer by resource name; only "MyAudioMixer" exists.
    static AudioMixer* load(const std::string& name);

    bool setFloat(const std::string& name, float db);
    bool getFloat(const std::string& name, float& out) const;
    // Linear gain of a group (1 at 0 dB, 0 at -80 dB and below); 1 for an unknown group.
    float groupGain(const std::string& group) const;
    const std::string& name() const { return name_; }

private:
    std::string name_ = "MyAudioMixer";
    std::map<std::string, std::string> groupParam_; // group -> exposed parameter
    std::map<std::string, float> params_;
};

namespace audio {

float decibelsToGain(float db);

class Backend {
public:
    virtual ~Backend() = default;
    // Starts a voice; returns its id (> 0) or 0 when it could not play.
    virtual int play(const AudioClip& clip, float volume, float gain, bool loop,
                     const std::string& group) = 0;
    virtual void stop(int voice) = 0;
    // A paused voice keeps its place in the clip and still counts as playing.
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    virtual bool paused(int voice) const = 0;
    virtual bool playing(int voice) const = 0;
    virtual void setGain(int voice, float volumeTimesGain) = 0;
    virtual void update(float realDelta) {}
    virtual bool silent() const { return false; }
};

// Plays nothing and keeps nothing of what it played: a voice counts as playing for its
// clip's length (looping ones until stopped) and is forgotten when it ends, so a long run
// without sound stays the same size. Tests that read what was played derive from it.
class SilentBackend : public Backend {
public:
    int pauses = 0, resumes = 0; // calls that paused or resumed a voice

    int play(const AudioClip& clip, float volume, float gain, bool loop,
             const std::string& group) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    bool paused(int voice) const override;
    bool playing(int voice) const override;
    void setGain(int voice, float v) override;
    void update(float realDelta) override;
    bool silent() const override { return true; }
    // The current volume x gain of a voice (-1 when it is not playing).
    float voiceLevel(int voice) const;
    // Voices still playing (or held).
    size_t voiceCount() const { return voices_.size(); }

private:
    struct Voice {
        float left; // seconds, < 0: loops
        float level;
        bool paused = false;
    };
    std::map<int, Voice> voices_;
    int next_ = 1;
};

// The engine's sound module: the backend, the mixer, and which group each voice plays in.
class AudioSystem {
public:
    explicit AudioSystem(std::unique_ptr<Backend> backend);
    ~AudioSystem();
    // Installs SDL_mixer, or the silent backend when `silent`, when SDL_AUDIODRIVER is
    // "dummy" or no device opens.
    static AudioSystem& install(Engine& e, bool silent = false);
    // What makes the silent backends from now on (tests use one that records what it plays);
    // null: the plain silent backend.
    static void setSilentBackendMaker(std::function<std::unique_ptr<SilentBackend>()> make);
    // The current engine's audio; a silent one is made on first use.
    static AudioSystem* get();

    Backend& backend() { return *backend_; }
    // The silent backend, or null when sound really plays.
    SilentBackend* silentBackend() { return dynamic_cast<SilentBackend*>(backend_.get()); }
    AudioMixer& mixer() { return mixer_; }

    int play(const AudioClip& clip, float volume, bool loop, const std::string& group);
    void stop(int voice);
    void pause(int voice);
    void resume(int voice);
    bool paused(int voice) const;
    bool playing(int voice) const;
    void setVolume(int voice, float volume);
    // Re-applies group gains after a mixer change.
    void refreshGains();
    void update(float realDelta);
    // Voices the system still keeps a group and volume for.
    size_t voiceCount() const { return voices_.size(); }

private:
    std::unique_ptr<Backend> backend_;
    AudioMixer mixer_;
    struct VoiceInfo {
        std::string group;
        float volume;
    };
    std::map<int, VoiceInfo> voices_;
};

} // namespace audio

class AudioSource : public Component {
public:
    ClipRef clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    std::string outputGroup = "sound"; // "music" or "sound"

    void play();
    void playOneShot(const ClipRef& clip, float volume = 1);
    void stop();
    // Holds the clip where it is (one-shots too); unPause goes on from there.
    void pause();
    void unPause();
    bool isPaused() const;
    // False while paused.
    bool isPlaying() const;
    // Applies a changed `volume` to what is playing.
    void setVolume(float v);

    void onEnable() override;
    void onDestroy() override;
    void onDisable() override;

private:
    int voice_ = 0;
    std::vector<int> oneShots_;
};

} // namespace engine
