#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/content/ContentPath.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"

namespace engine {

TD_COMPONENT(Animator, Component) {
    f.field("controller", &Animator::controller);
    f.field("speed", &Animator::speed);
    f.field("unscaledTime", &Animator::unscaledTime);
}

int AnimClip::frameCount() const {
    return std::max(1, static_cast<int>(std::lround(length * frameRate)));
}

// --- loading -------------------------------------------------------------------------

namespace {
using json = nlohmann::json;

struct ParseError {
    std::string where;
};

float number(const json& j, const std::string& where) {
    if (!j.is_number()) throw ParseError{where + ": expected a number"};
    return j.get<float>();
}

AnimKey parseKey(const json& k, AnimTrack::Property p, float frameRate, const std::string& where) {
    if (!k.is_object()) throw ParseError{where + ": expected {\"t\": seconds, \"v\": value}"};
    AnimKey key;
    if (k.contains("t"))
        key.time = number(k["t"], where + ".t");
    else if (k.contains("frame"))
        key.time = number(k["frame"], where + ".frame") / frameRate;
    else
        throw ParseError{where + ": needs \"t\" or \"frame\""};
    if (!k.contains("v")) throw ParseError{where + ": needs \"v\""};
    const json& v = k["v"];
    using P = AnimTrack::Property;
    if (p == P::Sprite) {
        if (!v.is_string()) throw ParseError{where + ".v: expected a sprite path"};
        key.value = v.get<std::string>();
    } else if (p == P::Rotation || p == P::Alpha) {
        key.value = number(v, where + ".v");
    } else if (p == P::Color) {
        if (!v.is_array() || v.size() < 3 || v.size() > 4)
            throw ParseError{where + ".v: expected [r, g, b(, a)]"};
        Color c;
        c.r = number(v[0], where + ".v[0]"), c.g = number(v[1], where + ".v[1]"),
        c.b = number(v[2], where + ".v[2]");
        c.a = v.size() == 4 ? number(v[3], where + ".v[3]") : 1;
        key.value = c;
    } else {
        if (!v.is_array() || v.size() < 2 || v.size() > 3)
            throw ParseError{where + ".v: expected [x, y(, z)]"};
        key.value =
            Vec3(number(v[0], where + ".v[0]"), number(v[1], where + ".v[1]"),
                 v.size() == 3 ? number(v[2], where + ".v[2]") : (p == P::Scale ? 1.0f : 0.0f));
    }
    return key;
}

AnimClip parseClip(const std::string& name, const json& s, float frameRate,
                   const std::string& where) {
    if (!s.is_object()) throw ParseError{where + ": expected an object"};
    AnimClip c;
    c.name = name;
    c.frameRate =
        s.contains("frameRate") ? number(s["frameRate"], where + ".frameRate") : frameRate;
    if (c.frameRate <= 0) throw ParseError{where + ".frameRate: must be above 0"};
    if (s.contains("length"))
        c.length = number(s["length"], where + ".length");
    else if (s.contains("frames"))
        c.length = number(s["frames"], where + ".frames") / c.frameRate;
    if (c.length <= 0) throw ParseError{where + ".length: must be above 0"};
    if (s.contains("loop"))
        c.loop = s["loop"].is_boolean() ? s["loop"].get<bool>()
                                        : throw ParseError{where + ".loop: expected true or false"};
    if (s.contains("speed")) c.speed = number(s["speed"], where + ".speed");
    if (s.contains("next"))
        c.next = s["next"].is_string() ? s["next"].get<std::string>()
                                       : throw ParseError{where + ".next: expected a state name"};
    static const std::map<std::string, AnimTrack::Property> props = {
        {"sprite", AnimTrack::Property::Sprite},     {"position", AnimTrack::Property::Position},
        {"rotation", AnimTrack::Property::Rotation}, {"scale", AnimTrack::Property::Scale},
        {"color", AnimTrack::Property::Color},       {"alpha", AnimTrack::Property::Alpha}};
    if (s.contains("tracks")) {
        const json& ts = s["tracks"];
        if (!ts.is_array()) throw ParseError{where + ".tracks: expected a list"};
        for (size_t i = 0; i < ts.size(); ++i) {
            std::string w = where + ".tracks[" + std::to_string(i) + "]";
            const json& t = ts[i];
            if (!t.is_object() || !t.contains("property") || !t["property"].is_string())
                throw ParseError{w + ": needs \"property\""};
            auto pit = props.find(t["property"].get<std::string>());
            if (pit == props.end())
                throw ParseError{w + ".property: \"" + t["property"].get<std::string>() +
                                 "\" is not sprite, position, rotation, scale, color or alpha"};
            AnimTrack tr;
            tr.property = pit->second;
            if (t.contains("path"))
                tr.path = t["path"].is_string() ? t["path"].get<std::string>()
                                                : throw ParseError{w + ".path: expected text"};
            if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
                throw ParseError{w + ".keys: expected a non-empty list"};
            for (size_t k = 0; k < t["keys"].size(); ++k)
                tr.keys.push_back(parseKey(t["keys"][k], tr.property, c.frameRate,
                                           w + ".keys[" + std::to_string(k) + "]"));
            std::stable_sort(tr.keys.begin(), tr.keys.end(),
                             [](auto& a, auto& b) { return a.time < b.time; });
            c.tracks.push_back(std::move(tr));
        }
    }
    if (s.contains("events")) {
        const json& es = s["events"];
        if (!es.is_array()) throw ParseError{where + ".events: expected a list"};
        for (size_t i = 0; i < es.size(); ++i) {
            std::string w = where + ".events[" + std::to_string(i) + "]";
            const json& e = es[i];
            if (!e.is_object() || !e.contains("message") || !e["message"].is_string())
                throw ParseError{w + ": needs \"message\""};
            AnimEvent ev;
            if (e.contains("t"))
                ev.time = number(e["t"], w + ".t");
            else if (e.contains("frame"))
                ev.time = number(e["frame"], w + ".frame") / c.frameRate;
            else
                throw ParseError{w + ": needs \"t\" or \"frame\""};
            ev.message = e["message"].get<std::string>();
            if (e.contains("arg")) {
                const json& a = e["arg"];
                if (a.is_string())
                    ev.arg = a.get<std::string>();
                else if (a.is_number_integer())
                    ev.arg = a.get<int>();
                else if (a.is_number())
                    ev.arg = a.get<float>();
                else
                    throw ParseError{w + ".arg: expected text or a number"};
            }
            c.events.push_back(std::move(ev));
        }
        std::stable_sort(c.events.begin(), c.events.end(),
                         [](auto& a, auto& b) { return a.time < b.time; });
    }
    return c;
}
} // namespace

std::shared_ptr<AnimController> AnimController::parse(const std::string& text,
                                                      const std::string& name, std::string& error) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        error = name + ": " + e.what();
        return nullptr;
    }
    try {
        if (!j.is_object() || !j.contains("states") || !j["states"].is_object())
            throw ParseError{name + ": needs \"states\": {NAME: clip, ...}"};
        float fr = j.contains("frameRate") ? number(j["frameRate"], name + ".frameRate") : 60;
        auto c = std::make_shared<AnimController>();
        for (auto& [k, v] : j["states"].items())
            c->states[k] = parseClip(k, v, fr, name + ".states." + k);
        if (j.contains("default")) {
            if (!j["default"].is_string())
                throw ParseError{name + ".default: expected a state name"};
            c->defaultState = j["default"].get<std::string>();
            if (!c->states.count(c->defaultState))
                throw ParseError{name + ".default: no state \"" + c->defaultState + "\""};
        }
        for (auto& [k, s] : c->states)
            if (!s.next.empty() && !c->states.count(s.next))
                throw ParseError{name + ".states." + k + ".next: no state \"" + s.next + "\""};
        return c;
    } catch (const ParseError& e) {
        error = e.where;
        return nullptr;
    }
}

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
        std::string err;
        c = parse(ss.str(), file, err);
        if (!c) log::error("{}", err);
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
    void tick(Engine& e) {
        std::vector<Ref<Animator>> now(list.begin(), list.end());
        for (auto& a : now)
            if (a && a->isActiveAndEnabled())
                a->advance(a->unscaledTime ? e.time().unscaledDeltaTime : e.time().deltaTime);
    }
    std::vector<Animator*> list;
};
} // namespace

void Animator::awake() {
    if (!controller.empty()) {
        ctrl_ = AnimController::load(controller.path);
        if (ctrl_ && !ctrl_->defaultState.empty() && state_.empty()) play(ctrl_->defaultState);
    }
}

void Animator::onEnable() {
    AnimatorSystem::get(engine()).list.push_back(this);
}

void Animator::onDisable() {
    if (auto* s = engine().service<AnimatorSystem>()) std::erase(s->list, this);
}

const AnimClip* Animator::clip(const std::string& s) const {
    if (auto it = own_.find(s); it != own_.end()) return &it->second;
    if (ctrl_)
        if (auto it = ctrl_->states.find(s); it != ctrl_->states.end()) return &it->second;
    return nullptr;
}

bool Animator::hasState(const std::string& s) const {
    return clip(s) != nullptr;
}

int Animator::stateLength(const std::string& s) const {
    const AnimClip* c = clip(s);
    return c ? c->frameCount() : 0;
}

void Animator::addState(AnimClip c) {
    std::string n = c.name;
    own_[n] = std::move(c);
}

float Animator::normalizedTime() const {
    const AnimClip* c = clip(state_);
    return c && c->length > 0 ? time_ / c->length : 0;
}

void Animator::play(const std::string& s, float normalized) {
    const AnimClip* c = clip(s);
    if (!c) {
        log::warn("animator on \"{}\": no state \"{}\"", gameObject()->name(), s);
        return;
    }
    state_ = s;
    time_ = std::max(0.0f, normalized) * c->length;
    playing_ = true;
    endFired_ = false;
    // Events at the starting time fire on the first advance.
    firstStep_ = true;
    applyPose();
}

void Animator::showFrame(const std::string& s, int n) {
    const AnimClip* c = clip(s);
    if (!c) {
        log::warn("animator on \"{}\": no state \"{}\"", gameObject()->name(), s);
        return;
    }
    state_ = s;
    time_ =
        std::clamp(static_cast<float>(n), 0.0f, static_cast<float>(c->frameCount())) / c->frameRate;
    playing_ = false;
    applyPose();
}

void Animator::fireEvents(const AnimClip& c, float from, float to) {
    // Events in [from, to) of the unwrapped time, each loop once.
    if (c.events.empty() || to <= from) return;
    Ref<Animator> self(this);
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

void Animator::advance(float dt) {
    if (!playing_ || state_.empty()) return;
    const AnimClip* c = clip(state_);
    if (!c) return;
    float step = dt * speed * c->speed;
    float from = time_;
    float to = time_ + std::max(0.0f, step);
    if (firstStep_) {
        firstStep_ = false;
        // The events of the starting instant belong to the first step, even at speed 0.
        if (to <= from) to = from + 1e-6f;
    }
    if (!c->loop && to >= c->length) {
        to = c->length;
        time_ = to;
        applyPose();
        Ref<Animator> self(this);
        std::string st = state_;
        fireEvents(*c, from, to);
        if (!self || state_ != st) return;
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

const std::string& sampleStep(const std::vector<AnimKey>& keys, float t) {
    const AnimKey* k = &keys.front();
    for (auto& x : keys)
        if (x.time <= t + 1e-5f) k = &x;
    return std::get<std::string>(k->value);
}

void setColor(GameObject* g, Color c, bool alphaOnly) {
    if (auto* r = g->getComponent<SpriteRenderer>()) {
        if (alphaOnly)
            r->color.a = c.a;
        else
            r->color = c;
    } else if (auto* u = g->getComponent<UIGraphic>()) {
        if (alphaOnly)
            u->color.a = c.a;
        else
            u->color = c;
    }
}
} // namespace

void Animator::applyPose() {
    const AnimClip* c = clip(state_);
    if (!c) return;
    float t = time_;
    if (c->loop && c->length > 0) {
        t = std::fmod(time_, c->length);
        // The end of a loop shows the last frame, not the first.
        if (t == 0 && time_ > 0 && !playing_) t = c->length;
    }
    using P = AnimTrack::Property;
    for (auto& tr : c->tracks) {
        GameObject* g = tr.path.empty() ? gameObject() : gameObject()->find(tr.path);
        if (!g) continue;
        switch (tr.property) {
        case P::Sprite:
            if (auto* r = g->getComponent<SpriteRenderer>()) {
                const std::string& p = sampleStep(tr.keys, t);
                if (r->sprite.path != p) r->setSprite(p);
            }
            break;
        case P::Position: {
            Vec3 v = sample<Vec3>(tr.keys, t);
            g->setLocalPosition(v);
            break;
        }
        case P::Rotation:
            g->setLocalRotation(sample<float>(tr.keys, t));
            break;
        case P::Scale:
            g->setLocalScale(sample<Vec3>(tr.keys, t));
            break;
        case P::Color:
            setColor(g, sample<Color>(tr.keys, t), false);
            break;
        case P::Alpha:
            setColor(g, Color(1, 1, 1, sample<float>(tr.keys, t)), true);
            break;
        }
    }
}

} // namespace engine
