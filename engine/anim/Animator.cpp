#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/ContentPath.h"
#include "engine/content/ContentWarnings.h"
#include "engine/content/Reader.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"

namespace engine {

TD_COMPONENT(Animator, Component) {
    f.field("controller", &Animator::controller);
    f.field("speed", &Animator::speed);
    f.field("unscaledTime", &Animator::unscaledTime);
}

namespace {
constexpr double kMaxClipNumber = 1e9; // times, frames and values; floats past it are noise
constexpr float kMax = static_cast<float>(kMaxClipNumber);
constexpr float kTiny = std::numeric_limits<float>::min(); // the least number above 0
constexpr const char* kAboveZero = "a number above 0";
constexpr const char* kClipNumber = "a number from -1e9 to 1e9";
} // namespace

int AnimClip::frameCount() const {
    return std::max(1, static_cast<int>(std::lround(length * frameRate)));
}

// --- loading -------------------------------------------------------------------------

namespace {
using json = nlohmann::json;

// Reads one clip file, collecting every error with the field's place in the file
// ("states.idle.tracks[0].keys[1].v") and carrying on past it.
class ClipParser {
public:
    ClipParser(const std::string& file, ErrorList& errors)
        : file_(file), errors_(errors), site_{file, "", ""} {}

    // Returns false so that a check can record its error and fail in a single return statement.
    bool bad(const std::string& where, const std::string& what) {
        errors_.add(file_, where + ": " + what);
        return false;
    }

    // A key's or an event's time: "t" in seconds, or "frame" at the clip's frame rate.
    bool time(const content::Reader& r, float frameRate, float& out) {
        if (r.has("t")) return r.get("t", out, kClipNumber, -kMax, kMax);
        if (!r.has("frame")) {
            r.error("needs \"t\" or \"frame\"");
            return false;
        }
        float f = 0;
        if (!r.get("frame", f, kClipNumber, -kMax, kMax)) return false;
        out = f / frameRate;
        return true;
    }

    bool key(const json& k, AnimTrack::Property p, float frameRate, const std::string& where,
             AnimKey& key) {
        if (!k.is_object()) return bad(where, "expected {\"t\": seconds, \"v\": value}");
        const content::Reader r(k, site_, errors_, where + ": ");
        const bool timed = time(r, frameRate, key.time);
        if (!r.has("v")) return bad(where, "needs \"v\"");
        using P = AnimTrack::Property;
        // `n` numbers within the clip's range, from `least` up; the rest keep `out`'s values.
        auto numbers = [](size_t least, size_t most, float* out) {
            return [=](const json& v, int&) {
                if (!v.is_array() || v.size() < least || v.size() > most) return false;
                for (size_t i = 0; i < v.size(); ++i) {
                    if (!v[i].is_number() || !(std::fabs(v[i].get<double>()) <= kMaxClipNumber))
                        return false;
                    out[i] = static_cast<float>(v[i].get<double>());
                }
                return true;
            };
        };
        int unused = 0;
        bool ok = false;
        if (p == P::Sprite) {
            std::string path;
            ok = r.read("v", path, "a sprite path", [](const json& v, std::string& o) {
                if (v.is_string()) o = v.get<std::string>();
                return v.is_string();
            });
            key.value = path;
        } else if (p == P::Rotation || p == P::Alpha) {
            float f = 0;
            ok = r.get("v", f, kClipNumber, -kMax, kMax);
            key.value = f;
        } else if (p == P::Color) {
            float c[4] = {0, 0, 0, 1};
            ok =
                r.read("v", unused, "[r, g, b(, a)] of numbers from -1e9 to 1e9", numbers(3, 4, c));
            key.value = Color(c[0], c[1], c[2], c[3]);
        } else {
            float c[3] = {0, 0, p == P::Scale ? 1.0f : 0.0f};
            ok = r.read("v", unused, "[x, y(, z)] of numbers from -1e9 to 1e9", numbers(2, 3, c));
            key.value = Vec3(c[0], c[1], c[2]);
        }
        return ok && timed;
    }

    bool clip(const std::string& name, const json& s, float frameRate, const std::string& where,
              AnimClip& c) {
        if (!s.is_object()) return bad(where, "expected an object");
        size_t before = errors_.size();
        c.name = name;
        c.frameRate = frameRate;
        // A state's own keys read as every content object's do, named after the state's place.
        const content::Reader r(s, site_, errors_, where + ": ");
        r.get("frameRate", c.frameRate, kAboveZero, kTiny, kMax);
        if (r.has("length") || !r.has("frames"))
            r.get("length", c.length, "a number of seconds above 0", kTiny, kMax);
        else if (float frames = 0;
                 r.get("frames", frames, "a number of frames above 0", kTiny, kMax))
            c.length = frames / c.frameRate;
        r.get("loop", c.loop);
        r.get("speed", c.speed, kClipNumber, -kMax, kMax);
        r.read("next", c.next, "a state name", [](const json& v, std::string& out) {
            if (v.is_string()) out = v.get<std::string>();
            return v.is_string();
        });
        if (s.contains("tracks")) tracks(s["tracks"], where + ".tracks", c);
        if (s.contains("events")) events(s["events"], where + ".events", c);
        return errors_.size() == before;
    }

private:
    void tracks(const json& ts, const std::string& where, AnimClip& c) {
        static const std::map<std::string, AnimTrack::Property> props = {
            {"sprite", AnimTrack::Property::Sprite},
            {"position", AnimTrack::Property::Position},
            {"rotation", AnimTrack::Property::Rotation},
            {"scale", AnimTrack::Property::Scale},
            {"color", AnimTrack::Property::Color},
            {"alpha", AnimTrack::Property::Alpha}};
        if (!ts.is_array()) {
            bad(where, "expected a list");
            return;
        }
        for (size_t i = 0; i < ts.size(); ++i) {
            std::string w = where + "[" + std::to_string(i) + "]";
            const json& t = ts[i];
            if (!t.is_object()) {
                bad(w, "expected a track object");
                continue;
            }
            const content::Reader r(t, site_, errors_, w + ": ");
            std::string property;
            if (!r.require("property", property,
                           {"sprite", "position", "rotation", "scale", "color", "alpha"}))
                continue;
            AnimTrack tr;
            tr.property = props.at(property);
            r.read("path", tr.path, "text", [](const json& v, std::string& o) {
                if (v.is_string()) o = v.get<std::string>();
                return v.is_string();
            });
            const json* keys = r.find("keys");
            if (!keys || !keys->is_array() || keys->empty()) {
                r.wrong("keys", "a non-empty list");
                continue;
            }
            for (size_t k = 0; k < keys->size(); ++k) {
                AnimKey key;
                if (this->key((*keys)[k], tr.property, c.frameRate,
                              w + ".keys[" + std::to_string(k) + "]", key))
                    tr.keys.push_back(std::move(key));
            }
            std::stable_sort(tr.keys.begin(), tr.keys.end(),
                             [](auto& a, auto& b) { return a.time < b.time; });
            c.tracks.push_back(std::move(tr));
        }
    }

    void events(const json& es, const std::string& where, AnimClip& c) {
        if (!es.is_array()) {
            bad(where, "expected a list");
            return;
        }
        for (size_t i = 0; i < es.size(); ++i) {
            std::string w = where + "[" + std::to_string(i) + "]";
            const json& e = es[i];
            if (!e.is_object()) {
                bad(w, "expected an event object");
                continue;
            }
            const content::Reader r(e, site_, errors_, w + ": ");
            AnimEvent ev;
            bool ok = time(r, c.frameRate, ev.time);
            ok = r.require("message", ev.message, "a message name") && ok;
            if (r.has("arg"))
                ok = r.read("arg", ev.arg, "text or a number from -1e9 to 1e9",
                            [](const json& a, decltype(ev.arg)& out) {
                                if (a.is_string())
                                    out = a.get<std::string>();
                                else if (a.is_number_integer() && a.get<int64_t>() >= INT32_MIN &&
                                         a.get<int64_t>() <= INT32_MAX)
                                    out = static_cast<int>(a.get<int64_t>());
                                else if (a.is_number() &&
                                         std::fabs(a.get<double>()) <= kMaxClipNumber)
                                    out = static_cast<float>(a.get<double>());
                                else
                                    return false;
                                return true;
                            }) &&
                     ok;
            if (ok) c.events.push_back(std::move(ev));
        }
        std::stable_sort(c.events.begin(), c.events.end(),
                         [](auto& a, auto& b) { return a.time < b.time; });
    }

    const std::string& file_;
    ErrorList& errors_;
    const content::Site site_;
};

} // namespace

std::shared_ptr<AnimController> AnimController::parse(const std::string& text,
                                                      const std::string& file, ErrorList& errors) {
    auto doc = parseJsonDoc(text, file);
    if (!doc->ok()) {
        errors.append(doc->errors);
        return nullptr;
    }
    const json& j = doc->json;
    ClipParser p(file, errors);
    if (!j.is_object() || !j.contains("states") || !j["states"].is_object()) {
        p.bad("states", "needs \"states\": {NAME: clip, ...}");
        return nullptr;
    }
    size_t before = errors.size();
    const content::Site site{file, "", ""};
    const content::Reader r(j, site, errors);
    float fr = 60;
    r.get("frameRate", fr, kAboveZero, kTiny, kMax);
    auto c = std::make_shared<AnimController>();
    for (auto& [k, v] : j["states"].items())
        p.clip(k, v, fr, "states." + k, c->states[k]);
    if (j.contains("default")) {
        if (!j["default"].is_string())
            p.bad("default", "expected a state name");
        else if (c->defaultState = j["default"].get<std::string>();
                 !c->states.count(c->defaultState))
            p.bad("default", "no state \"" + c->defaultState + "\"");
    }
    for (auto& [k, s] : c->states)
        if (!s.next.empty() && !c->states.count(s.next))
            p.bad("states." + k + ".next", "no state \"" + s.next + "\"");
    return errors.size() == before ? c : nullptr;
}

namespace {
// `--check-content` reads every file of content/clips as an animation controller.
void checkClipFile(const std::string& text, const std::string& shown, ErrorList& errors) {
    (void)AnimController::parse(text, shown, errors);
}
[[maybe_unused]] const bool clipsChecked = addContentFileCheck("clips", ".json", &checkClipFile);
} // namespace

// The result is stored even when it is null, so a missing or bad file is logged on the first
// request and not looked for again. Animators that use the same path share one controller.
std::shared_ptr<AnimController> AnimController::load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<AnimController>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string file = content::findContent("clips", path, {".json"});
    std::shared_ptr<AnimController> c;
    if (file.empty()) {
        log::error("animator controller \"{}\": no {}/clips/{}.json", path, content::contentDir(),
                   path);
    } else {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        ErrorList errors;
        c = parse(ss.str(), file, errors);
        errors.log();
    }
    cache[path] = c;
    return c;
}

// --- system --------------------------------------------------------------------------

namespace {
class AnimatorSystem {
public:
    static AnimatorSystem& get(Engine& e) {
        if (auto* s = e.service<AnimatorSystem>()) return *s;
        auto& s = e.own<AnimatorSystem>();
        e.setService<AnimatorSystem>(&s);
        e.addHook(
            Phase::Animate, [&s, &e] { s.tick(e); }, 0);
        return s;
    }
    // An animator switched off during the walk leaves a hole that is closed after it; one
    // switched on joins at the end and starts with the next frame.
    void tick(Engine& e) {
        walking = true;
        const size_t count = list.size();
        for (size_t i = 0; i < count; ++i)
            if (Animator* a = list[i]; a && a->isActiveAndEnabled())
                a->advance(a->unscaledTime ? e.time().unscaledDeltaTime : e.time().deltaTime);
        walking = false;
        if (holes) std::erase(list, nullptr);
        holes = false;
    }
    void remove(Animator* a) {
        auto it = std::find(list.begin(), list.end(), a);
        if (it == list.end()) return;
        if (walking) {
            *it = nullptr;
            holes = true;
        } else {
            list.erase(it);
        }
    }
    std::vector<Animator*> list;
    bool walking = false;
    bool holes = false;
};
} // namespace

// Loads the controller, if a path is set, and starts its default state. A state that was already
// chosen, such as one added in code and played before this call, is kept.
void Animator::awake() {
    if (!controller.empty()) {
        ctrl_ = AnimController::load(controller.path);
        cur_ = clip(state_);
        if (ctrl_ && !ctrl_->defaultState.empty() && state_.empty()) play(ctrl_->defaultState);
    }
}

void Animator::onEnable() {
    AnimatorSystem::get(engine()).list.push_back(this);
}

void Animator::onDisable() {
    if (auto* s = engine().service<AnimatorSystem>()) s->remove(this);
}

// Looks in the states added in code first, which is how they override the controller's; null when
// neither has the name. The pointer leads into a std::map, whose elements stay in place when
// others are added, so cur_ can keep it.
const AnimClip* Animator::clip(const std::string& s) const {
    if (auto it = own_.find(s); it != own_.end()) return &it->second;
    if (ctrl_)
        if (auto it = ctrl_->states.find(s); it != ctrl_->states.end()) return &it->second;
    return nullptr;
}

int Animator::stateLength(const std::string& s) const {
    const AnimClip* c = clip(s);
    return c ? c->frameCount() : 0;
}

void Animator::addState(AnimClip c) {
    std::string n = c.name;
    own_[n] = std::move(c);
    cur_ = clip(state_);
    targetsOf_ = nullptr; // a replaced clip may sit where the old one did: find its targets anew
}

float Animator::normalizedTime() const {
    const AnimClip* c = cur_;
    return c && c->length > 0 ? time_ / c->length : 0;
}

// Restarts the state even if it is the current one. An unknown name is logged and leaves the
// current state running.
void Animator::play(const std::string& s, float normalized) {
    const AnimClip* c = clip(s);
    if (!c) {
        log::warn("animator on \"{}\": no state \"{}\"", gameObject()->name(), s);
        return;
    }
    state_ = s;
    cur_ = c;
    // The start is a fraction of the clip: 0.5 on a 2 s clip begins at 1 s. Negative values begin
    // at 0.
    time_ = std::max(0.0f, normalized) * c->length;
    playing_ = true;
    endFired_ = false;
    // Events at the starting time fire on the first advance.
    firstStep_ = true;
    // Posing now shows the new state without waiting for the next tick.
    applyPose();
}

void Animator::showFrame(const std::string& s, int n) {
    const AnimClip* c = clip(s);
    if (!c) {
        log::warn("animator on \"{}\": no state \"{}\"", gameObject()->name(), s);
        return;
    }
    state_ = s;
    cur_ = c;
    // The frame count itself is allowed and means the end of the clip. With 30 frames at 60, frame
    // 15 gives 0.25 s, and 30 or more gives 0.5 s.
    time_ =
        std::clamp(static_cast<float>(n), 0.0f, static_cast<float>(c->frameCount())) / c->frameRate;
    // Has to be cleared before posing: applyPose uses it to tell a loop held at its end from one
    // that is just wrapping round.
    playing_ = false;
    applyPose();
}

// The range is half-open so that an event on the border of two steps fires in the later one only.
// With a looping 1 s clip and an event at 0.2, a step from 0.9 to 1.3 starts in cycle 0, finds
// nothing there, and fires it in cycle 1 at 1.2.
void Animator::fireEvents(const AnimClip& c, float from, float to) {
    // Events in [from, to) of the unwrapped time, each loop once.
    if (c.events.empty() || to <= from) return;
    Ref<Animator> self(this);
    // A copy, since a handler may change state_ while the loop still needs the old name.
    std::string state = state_;
    float len = c.length;
    double cycle = c.loop ? std::floor(from / len) : 0;
    for (;; cycle += 1) {
        double base = cycle * len;
        if (base >= to) break;
        for (auto& e : c.events) {
            double t = base + e.time;
            bool inside = t >= from && t < to;
            if (!inside) continue;
            gameObject()->sendMessage(e.message, e.arg);
            // A handler may have destroyed us or changed state: stop firing this clip's events.
            if (!self || state_ != state || !playing_) return;
        }
        if (!c.loop) break;
    }
}

// Moves the state on by one step, scaled by both the animator's and the clip's speed. Time and
// pose are updated before events are sent, so handlers see the new moment.
void Animator::advance(float dt) {
    if (!playing_ || state_.empty()) return;
    const AnimClip* c = cur_;
    if (!c) return;
    float step = dt * speed * c->speed;
    float from = time_;
    // A negative speed holds the time still; it does not play backwards.
    float to = time_ + std::max(0.0f, step);
    if (firstStep_) {
        firstStep_ = false;
        // The events of the starting instant belong to the first step, even at speed 0.
        if (to <= from) to = from + 1e-6f;
    }
    // A clip without loop stops at its length: from 0.49 with a step of 0.02, a 0.5 s clip ends at
    // 0.5 and the rest is dropped. With no next state it stays here, still marked as playing.
    if (!c->loop && to >= c->length) {
        to = c->length;
        time_ = to;
        applyPose();
        Ref<Animator> self(this);
        std::string st = state_;
        fireEvents(*c, from, to);
        if (!self || state_ != st) return;
        // Events at or past the length fall outside the half-open range above, so they are sent
        // here. The flag keeps a held clip from sending them again on each later frame.
        if (!endFired_) {
            endFired_ = true;
            for (auto& e : c->events)
                if (e.time >= c->length) {
                    gameObject()->sendMessage(e.message, e.arg);
                    if (!self || state_ != st) return;
                }
        }
        if (!c->next.empty()) play(c->next);
        return;
    }
    time_ = to > from ? to : from;
    applyPose();
    fireEvents(*c, from, to);
}

namespace {
// Left without a general definition: only the three types specialised below can be blended.
template <class T> T lerpValue(const T& a, const T& b, float t);
template <> float lerpValue(const float& a, const float& b, float t) {
    return lerp(a, b, t);
}
template <> Vec3 lerpValue(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
template <> Color lerpValue(const Color& a, const Color& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Blends between the two keys around t and holds the first or last value outside them. Keys of 0
// at 0 s and 10 at 1 s give 2.5 at 0.25 s. The keys must be non-empty, sorted by time and hold T.
template <class T> T sample(const std::vector<AnimKey>& keys, float t) {
    if (t <= keys.front().time) return std::get<T>(keys.front().value);
    for (size_t i = 1; i < keys.size(); ++i)
        if (t < keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            float span = b.time - a.time;
            return lerpValue(std::get<T>(a.value), std::get<T>(b.value),
                             span > 0 ? (t - a.time) / span : 1);
        }
    return std::get<T>(keys.back().value);
}

// Takes the last key at or before t with no blending, or the first key if t is earlier than all.
// The small tolerance lets a time that rounding left just short of a key still show it. The result
// refers into the keys.
const std::string& sampleStep(const std::vector<AnimKey>& keys, float t) {
    const AnimKey* k = &keys.front();
    for (auto& x : keys)
        if (x.time <= t + 1e-5f) k = &x;
    return std::get<std::string>(k->value);
}

void setColor(SpriteRenderer* r, UIGraphic* u, Color c, bool alphaOnly) {
    if (r) {
        if (alphaOnly)
            r->color.a = c.a;
        else
            r->color = c;
    } else if (u) {
        if (alphaOnly)
            u->color.a = c.a;
        else
            u->color = c;
    }
}
} // namespace

void Animator::applyPose() {
    const AnimClip* c = cur_;
    if (!c) return;
    float t = time_;
    if (c->loop && c->length > 0) {
        t = std::fmod(time_, c->length);
        // The end of a loop shows the last frame, not the first.
        if (t == 0 && time_ > 0 && !playing_) t = c->length;
    }
    // A value the object already has is not written again: an unchanged transform keeps its
    // version, so its world matrix and any body under it are left alone.
    using P = AnimTrack::Property;
    for (size_t i = 0; i < c->tracks.size(); ++i) {
        const AnimTrack& tr = c->tracks[i];
        PoseTarget* pt = target(*c, i);
        if (!pt) continue;
        if (pt->sampledAt != t) {
            pt->sampledAt = t;
            switch (tr.property) {
            case P::Sprite:
                pt->spritePath = &sampleStep(tr.keys, t);
                break;
            case P::Position:
            case P::Scale:
                pt->vec = sample<Vec3>(tr.keys, t);
                break;
            case P::Rotation:
            case P::Alpha:
                pt->number = sample<float>(tr.keys, t);
                break;
            case P::Color:
                pt->color = sample<Color>(tr.keys, t);
                break;
            }
        }
        GameObject* g = pt->obj.get();
        switch (tr.property) {
        case P::Sprite:
            if (SpriteRenderer* r = pt->sprite)
                if (r->sprite.path != *pt->spritePath) r->setSprite(*pt->spritePath);
            break;
        case P::Position:
            if (!(g->localPosition() == pt->vec)) g->setLocalPosition(pt->vec);
            break;
        case P::Rotation:
            if (g->localRotation() != pt->number) g->setLocalRotation(pt->number);
            break;
        case P::Scale:
            if (!(g->localScale() == pt->vec)) g->setLocalScale(pt->vec);
            break;
        case P::Color:
            setColor(pt->sprite, pt->graphic, pt->color, false);
            break;
        case P::Alpha:
            setColor(pt->sprite, pt->graphic, Color(1, 1, 1, pt->number), true);
            break;
        }
    }
}

Animator::PoseTarget* Animator::target(const AnimClip& c, size_t track) {
    const uint64_t paths = engine().pathVersion();
    if (targetsOf_ != &c || targetsPaths_ != paths || targets_.size() != c.tracks.size()) {
        targets_.assign(c.tracks.size(), PoseTarget{});
        targetsOf_ = &c;
        targetsPaths_ = paths;
    }
    PoseTarget& pt = targets_[track];
    // Not looked for yet, or destroyed since: look (again) by the track's path.
    if (!pt.found || !pt.obj) {
        const std::string& path = c.tracks[track].path;
        GameObject* g = path.empty() ? gameObject() : gameObject()->find(path);
        pt.found = true;
        pt.obj = g;
        pt.components = g ? g->componentsVersion() + 1 : 0; // forces the lookup below
    }
    GameObject* g = pt.obj.get();
    if (!g) return nullptr;
    if (pt.components != g->componentsVersion()) {
        pt.components = g->componentsVersion();
        pt.sprite = g->getComponent<SpriteRenderer>();
        pt.graphic = pt.sprite ? nullptr : g->getComponent<UIGraphic>();
    }
    return &pt;
}

} // namespace engine
