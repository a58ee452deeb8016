#pragma once
// Animator: named states, each a clip of keyframed tracks (sprite frame, position, rotation,
// scale, colour, alpha) with events that send messages by name at given times. Clips are
// data: content/clips/NAME.json (format in engine/anim/README.md).
#include <any>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {

class SpriteRenderer;
class UIGraphic;

struct AnimKey {
    float time = 0;
    std::variant<float, Vec3, Color, std::string> value;
};

struct AnimTrack {
    enum class Property { Sprite, Position, Rotation, Scale, Color, Alpha };
    std::string path; // child path from the animator's object; "" is the object itself
    Property property = Property::Position;
    std::vector<AnimKey> keys; // by time
};

struct AnimEvent {
    float time = 0;
    std::string message;
    std::any arg;
};

struct AnimClip {
    std::string name;
    float length = 1; // seconds
    float frameRate = 60;
    bool loop = true;
    float speed = 1;
    std::string next; // state that follows when a non-looping clip ends ("" holds)
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events; // by time
    int frameCount() const;
};

struct AnimController {
    std::map<std::string, AnimClip> states;
    std::string defaultState;
    // Parses a controller; on failure returns null and `errors` holds every fault, each
    // naming `file` and the place in it ("states.idle.length").
    static std::shared_ptr<AnimController> parse(const std::string& jsonText,
                                                 const std::string& file, ErrorList& errors);
    // content/clips/PATH.json, cached; null (logged) when missing or bad.
    static std::shared_ptr<AnimController> load(const std::string& path);
};

class Animator : public Component {
public:
    AnimClipRef controller; // path under content/clips, no extension
    float speed = 1;        // 0 holds the current pose
    bool unscaledTime = false;

    void play(const std::string& state, float normalizedTime = 0);
    // Shows frame `n` of a state and stops there.
    void showFrame(const std::string& state, int n);
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    const std::string& currentState() const { return state_; }
    // Time in the current state as a fraction of its length; grows past 1 on loops.
    float normalizedTime() const;
    // A state's length in frames (0 when there is no such state).
    int stateLength(const std::string& state) const;
    const AnimClip* clip(const std::string& state) const;
    // States defined in code join (and override) the controller's.
    void addState(AnimClip clip);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void advance(float dt);

private:
    // What a track writes to: found by its path when the clip starts, found again when the
    // scene's names or parents changed, when it was destroyed, or when its components changed.
    struct PoseTarget {
        Ref<GameObject> obj;
        bool found = false;
        uint32_t components = 0;
        SpriteRenderer* sprite = nullptr;
        UIGraphic* graphic = nullptr;
        // The track's value at `sampledAt` (seconds into the clip): a pose held at one time
        // (a one-shot clip at its end, speed 0) is sampled once and only written again.
        float sampledAt = -1;
        Vec3 vec;
        Color color;
        float number = 0;
        const std::string* spritePath = nullptr;
    };
    void applyPose();
    PoseTarget* target(const AnimClip& c, size_t track);
    void fireEvents(const AnimClip& c, float from, float to);
    std::shared_ptr<AnimController> ctrl_;
    std::map<std::string, AnimClip> own_;
    std::string state_;
    // The clip of state_, looked up when the state or the states change, not every frame.
    const AnimClip* cur_ = nullptr;
    std::vector<PoseTarget> targets_;
    const AnimClip* targetsOf_ = nullptr;
    uint64_t targetsPaths_ = 0; // the engine's path version the targets were found at
    float time_ = 0;            // seconds into the state, unwrapped
    bool playing_ = false;
    bool endFired_ = false;
    bool firstStep_ = false;
};

} // namespace engine
