#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/content/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

TD_COMPONENT(AudioSource, Component) {
    f.field("clip", &AudioSource::clip);
    f.field("volume", &AudioSource::volume);
    f.field("loop", &AudioSource::loop);
    f.field("playOnAwake", &AudioSource::playOnAwake);
    f.field("outputGroup", &AudioSource::outputGroup);
}

// --- clips ---------------------------------------------------------------------------

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path) {
    // Weak entries let references share a clip without the cache keeping it alive; an expired
    // entry is loaded afresh.
    static std::map<std::string, std::weak_ptr<AudioClip>> cache;
    if (auto it = cache.find(path); it != cache.end())
        if (auto c = it->second.lock()) return c;
    std::string file = content::findContent("sounds", path, {".ogg", ".wav"});
    if (file.empty()) {
        log::warn("sound \"{}\": no .ogg or .wav under {}/sounds", path, content::contentDir());
        return nullptr;
    }
    auto c = std::make_shared<AudioClip>();
    c->path_ = path;
    c->file_ = file;
    SDL_AudioSpec fmt;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The WAV is decoded here only to measure it, then freed; the mixer backend loads its own
    // copy. For 16-bit stereo a frame is 4 bytes, so 176400 bytes at 44100 Hz give 1 second. Other
    // formats keep the default length.
    if (file.ends_with(".wav") && SDL_LoadWAV(file.c_str(), &fmt, &buf, &len)) {
        int frameBytes = (SDL_AUDIO_BITSIZE(fmt.format) / 8) * fmt.channels;
        if (frameBytes > 0 && fmt.freq > 0)
            c->length_ = static_cast<float>(len / frameBytes) / static_cast<float>(fmt.freq);
        SDL_FreeWAV(buf);
    }
    cache[path] = c;
    return c;
}

namespace {
struct ClipHolder {
    std::shared_ptr<AudioClip> clip; // null: missing, reported once
};
} // namespace

AudioClip* resolveClip(const ClipRef& ref) {
    if (ref.path.empty()) return nullptr;
    // The holder is stored even when loading fails, so a missing sound is searched for and warned
    // about once per reference, not at each play. The returned pointer is borrowed from that
    // holder.
    if (!ref.cache) {
        auto h = std::make_shared<ClipHolder>();
        h->clip = AudioClip::load(ref.path);
        ref.cache = h;
    }
    return static_cast<ClipHolder*>(ref.cache.get())->clip.get();
}

// --- mixer ---------------------------------------------------------------------------

namespace audio {
// 0 dB gives 1 and -20 dB gives 0.1. Levels above 0 dB are capped at 1, so they never amplify.
float decibelsToGain(float db) {
    if (db <= -80) return 0;
    return std::min(1.0f, std::pow(10.0f, db / 20.0f));
}
} // namespace audio

AudioMixer::AudioMixer() {
    // Callers must use these exact spellings. Each parameter named by a group also needs an entry
    // in params_, because groupGain reads it with at(), which throws on a missing key.
    groupParam_ = {{"music", "musicValume"}, {"sound", "soundsValume"}};
    params_ = {{"musicValume", 0.0f}, {"soundsValume", 0.0f}};
}

AudioMixer* AudioMixer::get() {
    auto* a = audio::AudioSystem::get();
    return a ? &a->mixer() : nullptr;
}

AudioMixer* AudioMixer::load(const std::string& name) {
    AudioMixer* m = get();
    if (m && name == m->name()) return m;
    if (m) log::warn("no audio mixer \"{}\" (there is \"{}\")", name, m->name());
    return nullptr;
}

bool AudioMixer::setFloat(const std::string& name, float db) {
    auto it = params_.find(name);
    if (it == params_.end()) {
        log::warn("audio mixer {}: no exposed parameter \"{}\"", name_, name);
        return false;
    }
    it->second = std::clamp(db, -80.0f, 20.0f);
    // Only the mixer belonging to the running system has voices to refresh.
    if (auto* a = audio::AudioSystem::get(); a && &a->mixer() == this) a->refreshGains();
    return true;
}

bool AudioMixer::getFloat(const std::string& name, float& out) const {
    auto it = params_.find(name);
    if (it == params_.end()) return false;
    out = it->second;
    return true;
}

float AudioMixer::groupGain(const std::string& group) const {
    auto g = groupParam_.find(group);
    // A group without a parameter, such as an empty name, plays at full gain.
    if (g == groupParam_.end()) return 1;
    return audio::decibelsToGain(params_.at(g->second));
}

namespace audio {

// --- silent backend ------------------------------------------------------------------

int SilentBackend::play(const AudioClip& clip, float volume, float gain, bool loop,
                        const std::string&) {
    int id = next_++;
    // A clip of unknown length counts as a second long.
    voices_[id] = {loop ? -1.0f : (clip.length() > 0 ? clip.length() : 1.0f), volume * gain};
    return id;
}

void SilentBackend::stop(int voice) {
    voices_.erase(voice);
}
void SilentBackend::pause(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end() && !it->second.paused) {
        it->second.paused = true;
        ++pauses;
    }
}
void SilentBackend::resume(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end() && it->second.paused) {
        it->second.paused = false;
        ++resumes;
    }
}
bool SilentBackend::paused(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.paused;
}
bool SilentBackend::playing(int voice) const {
    return voices_.count(voice) > 0;
}
void SilentBackend::setGain(int voice, float v) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.level = v;
}
float SilentBackend::voiceLevel(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1 : it->second.level;
}
void SilentBackend::update(float dt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!it->second.paused && it->second.left >= 0 && (it->second.left -= dt) <= 0)
            it = voices_.erase(it);
        else
            ++it;
    }
}

// --- SDL_mixer backend ---------------------------------------------------------------

namespace {
class MixerBackend : public Backend {
public:
    static std::unique_ptr<MixerBackend> open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log::info("no audio ({}); sound is silent", SDL_GetError());
            return nullptr;
        }
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            log::info("no audio device ({}); sound is silent", Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Mix_Init(MIX_INIT_OGG);
        Mix_AllocateChannels(kChannels);
        return std::unique_ptr<MixerBackend>(new MixerBackend());
    }
    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [f, c] : chunks_)
            Mix_FreeChunk(c);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    int play(const AudioClip& clip, float volume, float gain, bool loop,
             const std::string&) override {
        Mix_Chunk* chunk = chunkOf(clip.file());
        if (!chunk) return 0;
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0 || ch >= kChannels) return 0; // every channel busy: the sound is dropped
        int id = (++generation_ << 8) | ch;
        voiceOf_[ch] = id;
        Mix_Volume(ch, toMix(volume * gain));
        return id;
    }
    void stop(int voice) override {
        if (playing(voice)) Mix_HaltChannel(voice & 0xff);
    }
    void pause(int voice) override {
        if (playing(voice)) Mix_Pause(voice & 0xff);
    }
    void resume(int voice) override {
        if (playing(voice)) Mix_Resume(voice & 0xff);
    }
    bool paused(int voice) const override { return playing(voice) && Mix_Paused(voice & 0xff); }
    // Paused channels count as playing.
    bool playing(int voice) const override {
        int ch = voice & 0xff;
        return voice > 0 && ch < kChannels && voiceOf_[ch] == voice && Mix_Playing(ch);
    }
    void setGain(int voice, float v) override {
        if (playing(voice)) Mix_Volume(voice & 0xff, toMix(v));
    }

private:
    static constexpr int kChannels = 32;
    MixerBackend() = default;
    static int toMix(float v) { return static_cast<int>(std::lround(clamp01(v) * MIX_MAX_VOLUME)); }
    Mix_Chunk* chunkOf(const std::string& file) {
        if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
        Mix_Chunk* c = Mix_LoadWAV(file.c_str());
        if (!c) log::error("sound {}: {}", file, Mix_GetError());
        // A failed load is stored as null too, so its error is logged once and later plays return
        // 0.
        chunks_[file] = c;
        return c;
    }
    std::map<std::string, Mix_Chunk*> chunks_;
    int voiceOf_[kChannels] = {};
    int generation_ = 0;
};
} // namespace

// --- system --------------------------------------------------------------------------

AudioSystem::AudioSystem(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}
AudioSystem::~AudioSystem() = default;

namespace {
std::function<std::unique_ptr<SilentBackend>()>& silentMaker() {
    static std::function<std::unique_ptr<SilentBackend>()> make;
    return make;
}
} // namespace

void AudioSystem::setSilentBackendMaker(std::function<std::unique_ptr<SilentBackend>()> make) {
    silentMaker() = std::move(make);
}

AudioSystem& AudioSystem::install(Engine& e, bool silent) {
    if (auto* a = e.service<AudioSystem>()) return *a;
    const char* drv = std::getenv("SDL_AUDIODRIVER");
    std::unique_ptr<Backend> b;
    if (!silent && !(drv && std::strcmp(drv, "dummy") == 0)) b = MixerBackend::open();
    if (!b) b = silentMaker() ? silentMaker()() : std::make_unique<SilentBackend>();
    auto& a = e.own<AudioSystem>(std::move(b));
    e.setService<AudioSystem>(&a);
    e.addHook(
        Phase::Animate, [&a, &e] { a.update(e.time().unscaledDeltaTime); }, 100);
    return a;
}

AudioSystem* AudioSystem::get() {
    Engine* e = Engine::currentOrNull();
    if (!e) return nullptr;
    if (auto* a = e->service<AudioSystem>()) return a;
    // Code that asks for audio before anything installed it gets a silent system.
    return &install(*e, true);
}

int AudioSystem::play(const AudioClip& clip, float volume, bool loop, const std::string& group) {
    int id = backend_->play(clip, volume, mixer_.groupGain(group), loop, group);
    // The volume is kept without the group gain so that refreshGains can recompute the product:
    // 0.5 in a group at -20 dB plays at 0.05, and returns to 0.5 when the group goes back to 0 dB.
    if (id > 0) voices_[id] = {group, volume};
    return id;
}

void AudioSystem::stop(int voice) {
    backend_->stop(voice);
    voices_.erase(voice);
}

void AudioSystem::pause(int voice) {
    if (voice > 0) backend_->pause(voice);
}
void AudioSystem::resume(int voice) {
    if (voice > 0) backend_->resume(voice);
}
bool AudioSystem::paused(int voice) const {
    return voice > 0 && backend_->paused(voice);
}

bool AudioSystem::playing(int voice) const {
    return voice > 0 && backend_->playing(voice);
}

void AudioSystem::setVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    backend_->setGain(voice, volume * mixer_.groupGain(it->second.group));
}

void AudioSystem::refreshGains() {
    for (auto& [id, v] : voices_)
        backend_->setGain(id, v.volume * mixer_.groupGain(v.group));
}

void AudioSystem::update(float realDelta) {
    // The backend advances first, so voices that end in this step are dropped in the same call.
    backend_->update(realDelta);
    std::erase_if(voices_, [this](const auto& kv) { return !backend_->playing(kv.first); });
}

} // namespace audio

// --- source --------------------------------------------------------------------------

void AudioSource::play() {
    auto* a = audio::AudioSystem::get();
    AudioClip* c = resolveClip(clip);
    if (!a || !c) return;
    // A source has one main voice, so playing again restarts it instead of layering; playOneShot
    // is the way to overlap sounds.
    if (voice_) a->stop(voice_);
    voice_ = a->play(*c, volume, loop, outputGroup);
}

void AudioSource::playOneShot(const ClipRef& other, float v) {
    auto* a = audio::AudioSystem::get();
    AudioClip* c = resolveClip(other);
    if (!a || !c) return;
    // Finished ids are pruned here, which keeps the list from growing with every shot. The
    // remaining ones let stop silence overlapping sounds.
    std::erase_if(oneShots_, [a](int id) { return !a->playing(id); });
    if (int id = a->play(*c, volume * v, false, outputGroup)) oneShots_.push_back(id);
}

void AudioSource::stop() {
    // Looks the service up directly, because AudioSystem::get would install a silent system just
    // to stop nothing.
    Engine* e = Engine::currentOrNull();
    auto* a = e ? e->service<audio::AudioSystem>() : nullptr;
    if (!a) return;
    if (voice_) a->stop(voice_);
    voice_ = 0;
    for (int id : oneShots_)
        a->stop(id);
    oneShots_.clear();
}

namespace {
audio::AudioSystem* installedAudio() {
    Engine* e = Engine::currentOrNull();
    return e ? e->service<audio::AudioSystem>() : nullptr;
}
} // namespace

void AudioSource::pause() {
    auto* a = installedAudio();
    if (!a) return;
    a->pause(voice_);
    for (int id : oneShots_)
        a->pause(id);
}

void AudioSource::unPause() {
    auto* a = installedAudio();
    if (!a) return;
    a->resume(voice_);
    for (int id : oneShots_)
        a->resume(id);
}

bool AudioSource::isPaused() const {
    auto* a = installedAudio();
    return a && voice_ && a->paused(voice_);
}

bool AudioSource::isPlaying() const {
    auto* a = installedAudio();
    return a && voice_ && a->playing(voice_) && !a->paused(voice_);
}

void AudioSource::setVolume(float v) {
    volume = v;
    // Only the main voice follows the change; one-shots already playing keep the level they
    // started with.
    if (auto* a = audio::AudioSystem::get(); a && voice_) a->setVolume(voice_, v);
}

void AudioSource::onEnable() {
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

} // namespace engine
