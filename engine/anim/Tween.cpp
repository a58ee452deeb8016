/*
 * Changes positions, scales, rotations and plain numbers over time, with easing, delays, loops,
 * punches and shakes. The public functions pack a request into a Tween and give it to the engine's
 * System, which returns its id, or they return 0 when there is nothing to animate. On each Animate
 * phase tick adds the frame time and step waits out the delay, reads the start value through
 * begin, writes the current value through apply and ends with complete. Ended tweens are only
 * marked done, and tick removes them after its loop, so callbacks can stop tweens while it runs.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine::tween {

namespace {

enum class Kind { Move, MoveLocal, Scale, Rotate, PunchScale, PunchPosition, Value, Shake };

struct Tween {
    Id id;
    Kind kind;
    Ref<GameObject> target;
    // Tells a tween made without a target from one whose target has been destroyed, since the Ref
    // is empty in both cases. hasNotify does the same for notify.
    bool hasTarget;
    Ref<GameObject> notify;
    bool hasNotify;
    TweenOptions opts;
    Vec3 from, to;         // move/scale/rotate (x); punch amount in `to`
    bool relative = false; // moveBy: `to` is a delta taken from the start value
    float vFrom = 0, vTo = 0;
    std::function<void(float)> fn;
    int vibrato = 10;
    float elasticity = 1;
    std::vector<Vec2> shakePoints;
    ShakeOptions shake;
    double elapsed = 0;
    bool started = false;
    bool done = false;
};

class System {
public:
    // There is one System per engine, made on first use and owned by that engine. It needs a
    // current engine, which the public queries check for first.
    static System& get() {
        Engine& e = Engine::current();
        if (auto* s = e.service<System>()) return *s;
        auto& s = e.own<System>();
        e.setService<System>(&s);
        e.addHook(
            Phase::Animate, [&s, &e] { s.tick(e); }, 10);
        return s;
    }

    Id add(Tween t) {
        t.id = next_++;
        // Each tween has its own allocation, so the reference tick holds stays valid when a
        // callback adds a tween and the vector grows.
        tweens_.push_back(std::make_unique<Tween>(std::move(t)));
        return tweens_.back()->id;
    }

    void tick(Engine& e) {
        const Time& tm = e.time();
        size_t n = tweens_.size(); // tweens made in a callback start next frame
        for (size_t i = 0; i < n; ++i) {
            Tween& t = *tweens_[i];
            if (t.done) continue;
            if (t.hasTarget && !t.target) {
                t.done = true;
                continue;
            }
            // An inactive target pauses the tween, delay included, because no time is added.
            if (t.hasTarget && !t.target->activeInHierarchy()) continue;
            t.elapsed += t.opts.realTime ? tm.unscaledDeltaTime : tm.deltaTime;
            step(t);
        }
        std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->done; });
    }

    // Reads the start value on the first step after the delay, not when the tween was made, so
    // changes to the object during the delay count. A relative move gets its end here: from x = 2
    // with a delta of 3 it goes to 5.
    void begin(Tween& t) {
        t.started = true;
        GameObject* g = t.target.get();
        switch (t.kind) {
        case Kind::Move:
            t.from = g->position();
            if (t.relative) t.to = t.from + t.to;
            break;
        case Kind::MoveLocal:
            t.from = g->localPosition();
            break;
        case Kind::Scale:
            t.from = g->localScale();
            break;
        case Kind::Rotate:
            t.from = Vec3(g->rotation(), 0, 0);
            break;
        case Kind::PunchScale:
            t.from = g->localScale();
            break;
        case Kind::PunchPosition:
        case Kind::Shake:
            t.from = g->localPosition();
            break;
        case Kind::Value:
            break;
        }
        if (t.kind == Kind::Shake) buildShake(t);
    }

    // Makes the offsets a shake passes through. Vibrato 10 over 0.5 s gives 5 points, and with
    // fade-out their strengths are 1, 0.8, 0.6, 0.4 and 0.2 of the full one.
    void buildShake(Tween& t) {
        auto& rnd = Engine::current().random();
        int n = std::max(1, static_cast<int>(std::lround(t.shake.vibrato * t.shake.duration)));
        float angle = rnd.range(0.0f, 360.0f);
        float rnd180 = clampf(t.shake.randomness, 0, 180);
        for (int i = 0; i < n; ++i) {
            float s = t.shake.strength * (t.shake.fadeOut ? 1 - static_cast<float>(i) / n : 1);
            t.shakePoints.push_back(Vec2{1, 0}.rotated(angle) * s);
            // Each point lies on the opposite side from the last, give or take the randomness; at
            // 0 the shake runs back and forth along one line.
            angle += 180 + rnd.range(-rnd180, rnd180);
        }
        // With this entry the list has at least two, which apply needs: its segs - 2 would wrap
        // round with one.
        t.shakePoints.push_back({});
    }

    // Writes the value for progress raw, from 0 to 1. Moves, scales, rotations and values use the
    // eased p, which is not clamped, so an overshooting curve can carry them past the end. Punches
    // and shakes use raw and ignore the ease.
    void apply(Tween& t, float raw) {
        float p = applyEase(t.opts.ease, raw);
        GameObject* g = t.target.get();
        auto mix = [&](Vec3 a, Vec3 b) { return a + (b - a) * p; };
        switch (t.kind) {
        case Kind::Move:
            g->setPosition(mix(t.from, t.to));
            break;
        case Kind::MoveLocal:
            g->setLocalPosition(mix(t.from, t.to));
            break;
        case Kind::Scale:
            g->setLocalScale(mix(t.from, t.to));
            break;
        case Kind::Rotate:
            // The angles are blended as plain numbers, so going from 350 to 10 turns back through
            // 340 degrees.
            g->setRotation(lerp(t.from.x, t.to.x, p));
            break;
        case Kind::Value:
            if (t.fn) t.fn(lerp(t.vFrom, t.vTo, p));
            break;
        case Kind::PunchScale:
        case Kind::PunchPosition: {
            // A sine that dies away: back at the start value at the end.
            float decay = std::pow(1 - raw, std::max(0.1f, t.elasticity));
            // Vibrato counts half waves, so 10 gives five full swings. Higher elasticity fades
            // them sooner: halfway through, the decay is 0.5 at 1 and 0.25 at 2.
            float s = std::sin(raw * kPi * 2 * (t.vibrato * 0.5f)) * decay;
            Vec3 v = t.from + t.to * s;
            if (raw >= 1) v = t.from;
            if (t.kind == Kind::PunchScale)
                g->setLocalScale(v);
            else
                g->setLocalPosition(v);
            break;
        }
        case Kind::Shake: {
            size_t segs = t.shakePoints.size();
            float f = raw * static_cast<float>(segs - 1);
            // Segment k runs from the point before it, or from rest for the first, to point k.
            // With 6 entries, raw 0.5 gives f = 2.5: halfway from point 1 to point 2.
            size_t k = std::min(static_cast<size_t>(f), segs - 2);
            Vec2 a = k == 0 ? Vec2{} : t.shakePoints[k - 1];
            Vec2 b = t.shakePoints[k];
            Vec2 off = raw >= 1 ? Vec2{} : a + (b - a) * (f - static_cast<float>(k));
            if (t.shake.snapping) off = {std::round(off.x), std::round(off.y)};
            g->setLocalPosition(t.from + Vec3(off, 0));
            break;
        }
        }
    }

    void step(Tween& t) {
        float delay = t.kind == Kind::Shake ? t.shake.delay : t.opts.delay;
        float time = t.kind == Kind::Shake ? t.shake.duration : t.opts.time;
        double active = t.elapsed - delay;
        if (active < 0) return;
        if (!t.started) begin(t);
        // Without a loop, a duration of 0 finishes on the first step after the delay.
        double progress = time > 0 ? active / time : 1.0;
        bool looping = t.opts.loop != LoopType::None && t.kind != Kind::Shake;
        bool finished = false;
        float raw;
        if (!looping) {
            finished = progress >= 1;
            raw = static_cast<float>(std::min(progress, 1.0));
        } else {
            double cycles = std::floor(progress);
            // A limit of 0 repeats without end. With 2 loops and progress 2.1, cycles is set back
            // to 1 and raw to 1, so the tween ends exactly on the last cycle's end. For PingPong
            // that cycle is a backward one, which ends at the start value.
            if (t.opts.loops > 0 && cycles >= t.opts.loops) {
                finished = true;
                cycles = t.opts.loops - 1;
                progress = cycles + 1;
            }
            raw = static_cast<float>(progress - cycles);
            if (finished) raw = 1;
            if (t.opts.loop == LoopType::PingPong && static_cast<long>(cycles) % 2 == 1)
                raw = 1 - raw;
        }
        // The final value is written before completion, so handlers find the object in its end
        // state.
        apply(t, raw);
        if (finished) complete(t);
    }

    void complete(Tween& t) {
        // Marked first, so a handler that asks isTweening no longer counts this tween.
        t.done = true;
        if (!t.opts.completeMessage.empty()) {
            // A chosen notify object that has been destroyed gets no message, and the target does
            // not stand in for it. onComplete still runs.
            GameObject* to = t.hasNotify ? t.notify.get() : t.target.get();
            if (to) to->sendMessage(t.opts.completeMessage);
        }
        if (t.opts.onComplete) t.opts.onComplete();
    }

    // Tweens that are still in their delay, or paused by an inactive object, count too.
    bool isTweening(GameObject* g) const {
        for (auto& t : tweens_)
            if (!t->done && t->hasTarget && t->target.get() == g) return true;
        return false;
    }

    // Without finish the object stays as it is and no completion is reported. With it, PingPong
    // tweens go to their start value and others to progress 1, which for punches and shakes is the
    // start value too.
    void stopAll(GameObject* g, bool finish) {
        for (auto& t : tweens_) {
            if (t->done || !t->hasTarget || t->target.get() != g) continue;
            if (finish) {
                // A tween still in its delay has no start value or shake points yet, and apply
                // needs them.
                if (!t->started) begin(*t);
                apply(*t, t->opts.loop == LoopType::PingPong ? 0.0f : 1.0f);
                complete(*t);
            }
            t->done = true;
        }
    }

    void stop(Id id) {
        for (auto& t : tweens_)
            if (t->id == id) t->done = true;
    }

    int count() const {
        int n = 0;
        for (auto& t : tweens_)
            n += t->done ? 0 : 1;
        return n;
    }

private:
    std::vector<std::unique_ptr<Tween>> tweens_;
    // Ids start at 1, so 0 can mean that no tween was made, and stopping 0 does nothing.
    Id next_ = 1;
};

Tween make(Kind k, GameObject* obj, const TweenOptions& opts) {
    Tween t;
    t.kind = k;
    t.target = obj;
    t.hasTarget = obj != nullptr;
    t.notify = opts.completeTarget;
    t.hasNotify = opts.completeTarget != nullptr;
    t.opts = opts;
    return t;
}

// A null object is refused here because begin and apply use the target of these kinds without a
// check.
Id addVec(Kind k, GameObject* obj, Vec3 to, const TweenOptions& opts) {
    if (!obj) return 0;
    Tween t = make(k, obj, opts);
    t.to = to;
    return System::get().add(std::move(t));
}

} // namespace

Id moveTo(GameObject* obj, Vec3 world, TweenOptions opts) {
    return addVec(Kind::Move, obj, world, opts);
}
Id moveLocalTo(GameObject* obj, Vec3 local, TweenOptions opts) {
    return addVec(Kind::MoveLocal, obj, local, opts);
}
Id moveBy(GameObject* obj, Vec3 delta, TweenOptions opts) {
    if (!obj) return 0;
    Tween t = make(Kind::Move, obj, opts);
    t.to = delta;
    t.relative = true;
    return System::get().add(std::move(t));
}
Id scaleTo(GameObject* obj, Vec3 scale, TweenOptions opts) {
    return addVec(Kind::Scale, obj, scale, opts);
}
Id rotateTo(GameObject* obj, float degrees, TweenOptions opts) {
    return addVec(Kind::Rotate, obj, Vec3(degrees, 0, 0), opts);
}

static Id addPunch(Kind kind, GameObject* obj, Vec3 amount, const TweenOptions& opts, int vibrato,
                   float elasticity) {
    if (!obj) return 0;
    Tween t = make(kind, obj, opts);
    t.to = amount;
    // At least one half wave: a vibrato of 1 is a single push out and back.
    t.vibrato = std::max(1, vibrato);
    t.elasticity = elasticity;
    return System::get().add(std::move(t));
}

Id punchScale(GameObject* obj, Vec3 amount, TweenOptions opts, int vibrato, float elasticity) {
    return addPunch(Kind::PunchScale, obj, amount, opts, vibrato, elasticity);
}

Id punchPosition(GameObject* obj, Vec3 amount, TweenOptions opts, int vibrato, float elasticity) {
    return addPunch(Kind::PunchPosition, obj, amount, opts, vibrato, elasticity);
}

// The completion target also becomes the owner, so the tween pauses while that object is inactive
// and ends without completing if it is destroyed.
Id valueTo(float from, float to, std::function<void(float)> fn, TweenOptions opts) {
    return valueTo(opts.completeTarget, from, to, std::move(fn), std::move(opts));
}

Id valueTo(GameObject* owner, float from, float to, std::function<void(float)> fn,
           TweenOptions opts) {
    Tween t = make(Kind::Value, owner, opts);
    t.vFrom = from;
    t.vTo = to;
    t.fn = std::move(fn);
    return System::get().add(std::move(t));
}

// Delay and duration stay in the shake options, where step reads them; only the choice of clock is
// copied to the tween options, where tick looks for it.
Id shakePosition(GameObject* obj, ShakeOptions opts) {
    if (!obj) return 0;
    TweenOptions o;
    o.ease = Ease::Linear;
    o.realTime = opts.realTime;
    Tween t = make(Kind::Shake, obj, o);
    t.shake = opts;
    return System::get().add(std::move(t));
}

// A null camera means the main one; with no main camera the result is 0.
Id shakeCamera(Camera* camera, ShakeOptions opts) {
    if (!camera) camera = Camera::main();
    return camera ? shakePosition(camera->gameObject(), opts) : 0;
}

// The engine is checked first because System::get needs a current one. Without it the answer is
// false, and the functions below likewise do nothing or return 0.
bool isTweening(GameObject* obj) {
    return obj && Engine::currentOrNull() && System::get().isTweening(obj);
}
void stopAll(GameObject* obj, bool complete) {
    if (obj && Engine::currentOrNull()) System::get().stopAll(obj, complete);
}
void stop(Id id) {
    if (Engine::currentOrNull()) System::get().stop(id);
}
int count() {
    return Engine::currentOrNull() ? System::get().count() : 0;
}

} // namespace engine::tween
