#pragma once
// Tweens: move, scale, rotate, punch, shake and plain values over time. A tween runs in the
// Animate phase on game time (or real time), pauses while its object is inactive and ends
// with its object. Defaults: 1 s, no delay, exponential ease-out, no loop.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Camera;

enum class LoopType { None, Loop, PingPong };

struct TweenOptions {
    float time = 1;
    float delay = 0;
    Ease ease = Ease::OutExpo;
    LoopType loop = LoopType::None;
    int loops = -1; // cycles to run when looping; -1 forever
    // The completion message goes by name to this object (the tweened one when null).
    GameObject* completeTarget = nullptr;
    std::string completeMessage;
    bool realTime = false; // runs on while the time scale is 0
    std::function<void()> onComplete;
};

struct ShakeOptions {
    float duration = 1;
    float strength = 1;    // world units
    int vibrato = 10;      // direction changes a second
    float randomness = 90; // degrees of freedom in each new direction (0..180)
    bool snapping = false; // whole units only
    bool fadeOut = true;
    bool realTime = false;
    float delay = 0;
};

namespace tween {

using Id = uint64_t;

Id moveTo(GameObject* obj, Vec3 world, TweenOptions opts = {});
Id moveLocalTo(GameObject* obj, Vec3 local, TweenOptions opts = {});
Id moveBy(GameObject* obj, Vec3 delta, TweenOptions opts = {});
Id scaleTo(GameObject* obj, Vec3 scale, TweenOptions opts = {});
Id rotateTo(GameObject* obj, float degrees, TweenOptions opts = {});
// A swing around the object's scale/position that dies away by the end of `opts.time`.
Id punchScale(GameObject* obj, Vec3 amount, TweenOptions opts = {}, int vibrato = 10,
              float elasticity = 1);
Id punchPosition(GameObject* obj, Vec3 amount, TweenOptions opts = {}, int vibrato = 10,
                 float elasticity = 1);
// Calls `fn` with values from `from` to `to`; ends with `owner` (or opts.completeTarget).
Id valueTo(float from, float to, std::function<void(float)> fn, TweenOptions opts = {});
Id valueTo(GameObject* owner, float from, float to, std::function<void(float)> fn,
           TweenOptions opts = {});
// Shakes the camera (the main one when null) around where it stood; it comes back there.
Id shakeCamera(Camera* camera = nullptr, ShakeOptions opts = {});
Id shakePosition(GameObject* obj, ShakeOptions opts = {});

bool isTweening(GameObject* obj);
// Stops every tween of the object; with `complete` they jump to their end values first.
void stopAll(GameObject* obj, bool complete = false);
void stop(Id id);
int count();

} // namespace tween
} // namespace engine
