/*
 * Base behaviour for game objects: finding the sprite renderer, gliding to a target, leaving the
 * screen, pausing and fading. Removal is deferred: isLive is cleared first, and the next update()
 * destroys the object. Fades are coroutines that step the renderer's colour at fixed waits and
 * then call an end action. Pausing goes through a static method that changes the global time scale
 * and notifies active components.
 */
#include "game/core/ClassBaseGameObject.h"

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ClassLevelController.h"

using engine::Color;
using engine::GameObject;
using engine::Vec3;

TD_COMPONENT(ClassBaseGameObject, Component) {
    f.field("isVisible", &ClassBaseGameObject::isVisible);
    f.field("isRemoveFirstOutOfScreen", &ClassBaseGameObject::isRemoveFirstOutOfScreen);
}

namespace {

// What the base object needs of the renderer and the camera, in one place.
engine::SpriteRenderer* spriteOf(GameObject* o) {
    return o ? o->getComponent<engine::SpriteRenderer>() : nullptr;
}
// Gives the world position of the screen point (width, height), which is a corner and not an
// extent. Without a main camera it is the zero vector.
Vec3 screenCornerInWorld() {
    auto* cam = engine::Camera::main();
    if (!cam) return {};
    return cam->screenToWorldPoint(Vec3(static_cast<float>(engine::Screen::width()),
                                        static_cast<float>(engine::Screen::height()), 0));
}
bool rendererOn(engine::SpriteRenderer* r) {
    return r->enabled();
}
void setRendererOn(engine::SpriteRenderer* r, bool on) {
    r->setEnabled(on);
}
Color colorOf(engine::SpriteRenderer* r) {
    return r->color;
}
void setColorOf(engine::SpriteRenderer* r, Color c) {
    r->color = c;
}

// Critically damped approach of `current` to `target` over one frame of `dt`; `velocity` is
// read and updated. No speed limit.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below valid when the caller passes zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot: arriving stops the move.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
    return {smoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            smoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            smoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

bool nearlyEqual(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    // Compares squared length, so points closer than 0.00001 units count as equal.
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

} // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    return smoothDamp(current, target, velocity, smoothTime, dt);
}

void ClassBaseGameObject::start() {
    GameObject* o = gameObject();
    engine::SpriteRenderer* r = spriteOf(o);
    // The object's own renderer wins, then "New Sprite", then "sprite". If none has one, render
    // stays empty and the fades change no colour.
    if (!r)
        if (GameObject* c = o->find("New Sprite")) r = spriteOf(c);
    if (!r)
        if (GameObject* c = o->find("sprite")) r = spriteOf(c);
    render = engine::Ref<engine::SpriteRenderer>(r);
    // Only a renderer that is already on is touched, so isVisible can hide a sprite but does not
    // turn on one that was disabled.
    if (r && rendererOn(r)) setRendererOn(r, isVisible);
    measureWorldScreenSize();
    if (isRemoveFirstOutOfScreen) removeFirstIfOutOfScreen();
}

void ClassBaseGameObject::measureWorldScreenSize() {
    worldScreenSize = screenCornerInWorld();
}

void ClassBaseGameObject::testOutScreen() {
    // Without a level controller there are no bounds to leave.
    ClassLevelController* lc = ClassLevelController::LevelController.get();
    if (!lc) return;
    const Vec3 p = gameObject()->position();
    // The bounds are symmetric about the world origin and exclusive: with outScreenX at 10, an
    // object at x = 10 stays and one at 10.1 is out.
    if (p.x > lc->outScreenX || p.x < -lc->outScreenX || p.y > lc->outScreenY ||
        p.y < -lc->outScreenY)
        actionIfOutOfScreen();
}

void ClassBaseGameObject::actionIfOutOfScreen() {
    isLive = false;
}

void ClassBaseGameObject::setPauseResumeGame(bool isSetPause) {
    isPause = isSetPause;
}

void ClassBaseGameObject::removeIfIsLiveFalse() {
    engine().destroy(gameObject());
}

// startSpeed doubles as the running velocity of the glide, which update() reads and rewrites each
// frame. A start speed of length 0.1 or less therefore puts the object on the target at the next
// update().
void ClassBaseGameObject::startMoveTo(Vec3 target, float timeMove_, Vec3 startSpeed_) {
    targetMove = target;
    timeMove = timeMove_;
    startSpeed = startSpeed_;
    isMove = true;
    // isMove has to be set before this check, because moveHasStoped() clears it when the object is
    // already there.
    if (nearlyEqual(target, gameObject()->position())) moveHasStoped();
}

void ClassBaseGameObject::update() {
    if (!isLive) {
        removeIfIsLiveFalse();
        return;
    }
    if (!isMove) return;
    GameObject* o = gameObject();
    // As the glide nears its target the velocity fades; once it is 0.1 or lower, the object is put
    // exactly on the target and the move ends. The position is set before moveHasStoped(), so an
    // override sees the final place.
    if (startSpeed.length() > 0.1f) {
        o->setPosition(
            smoothDamp(o->position(), targetMove, startSpeed, timeMove, engine().time().deltaTime));
        return;
    }
    o->setPosition(targetMove);
    moveHasStoped();
}

void ClassBaseGameObject::moveHasStoped() {
    isMove = false;
}

void ClassBaseGameObject::inWaterEnter() {
    isInWaterNow = true;
}

void ClassBaseGameObject::inWaterExit() {
    isInWaterNow = false;
}

void ClassBaseGameObject::destroy() {
    if (!isDestroyWas) isDestroyWas = true;
}

void ClassBaseGameObject::onDestroy() {
    destroy();
}

void ClassBaseGameObject::SetPauseResumeGameToAll(bool isPause) {
    engine::Engine* eng = engine::Engine::currentOrNull();
    if (!eng) return;
    const float target = isPause ? 0.0f : 1.0f;
    // The time scale itself records the state, so asking for the same state twice notifies nobody
    // the second time.
    if (eng->time().timeScale == target) return;
    eng->time().timeScale = target;
    // Copy first: a listener may create or destroy objects.
    std::vector<GameObject*> objs;
    for (auto& o : eng->objects())
        if (o->activeInHierarchy() && !o->isDestroying()) objs.push_back(o.get());
    // Weak references, because a listener may destroy a component that is still waiting in this
    // list; get() then returns null and it is skipped. The raw object pointers above are used only
    // before the first listener runs.
    std::vector<engine::Ref<engine::Component>> comps;
    for (auto* o : objs)
        for (auto& c : o->components())
            comps.emplace_back(c.get());
    for (auto& ref : comps) {
        engine::Component* c = ref.get();
        // Checked again here, since an earlier listener may have deactivated the object after the
        // list was built.
        if (!c || !c->gameObject()->activeInHierarchy()) continue;
        if (auto* b = dynamic_cast<ClassBaseGameObject*>(c))
            b->setPauseResumeGame(isPause);
        else if (c->handlesMessage("setPauseResumeGame"))
            c->receiveMessage("setPauseResumeGame", isPause);
    }
}

void ClassBaseGameObject::startAlphaFrom0To(float endAlpha, float step) {
    startRoutine(alphaFrom0Routine(endAlpha, step));
}

// Passes the fade down through children that carry this class; a child without it is skipped along
// with everything below it. With isDestory set, each object reached destroys itself at the end of
// its own routine.
void ClassBaseGameObject::startAlphaTo0(bool isDestory, float step) {
    std::vector<GameObject*> kids = gameObject()->children();
    for (auto* k : kids)
        if (auto* b = k->getComponent<ClassBaseGameObject>()) b->startAlphaTo0(isDestory, step);
    startRoutine(alphaTo0Routine(isDestory, step));
}

void ClassBaseGameObject::startToBlack(float toEnd, float step) {
    std::vector<GameObject*> kids = gameObject()->children();
    for (auto* k : kids)
        if (auto* b = k->getComponent<ClassBaseGameObject>()) b->startToBlack(toEnd, step);
    startRoutine(toBlackRoutine(toEnd, step));
}

namespace {
// The reference is resolved on each step, since the renderer may disappear during a wait. Only
// alpha changes; the rest of the colour is kept.
void setAlpha(const engine::Ref<engine::SpriteRenderer>& r, float a) {
    if (auto* s = r.get()) {
        Color c = colorOf(s);
        c.a = a;
        setColorOf(s, c);
    }
}
void setRgb(const engine::Ref<engine::SpriteRenderer>& r, float v) {
    if (auto* s = r.get()) {
        Color c = colorOf(s);
        c.r = c.g = c.b = v;
        setColorOf(s, c);
    }
}
} // namespace

// Starts from full alpha whatever the sprite had before. With step 0.25 it shows 1, 0.75, 0.5,
// 0.25 and 0, and ends on the fifth wait, after about 0.15 seconds. The step must be positive or
// the loop does not end.
engine::Routine ClassBaseGameObject::alphaTo0Routine(bool isDestory, float step) {
    float a = 1;
    setAlpha(render, a);
    for (;;) {
        co_await engine::wait::seconds(0.03f);
        a -= step;
        if (a < 0) break;
        setAlpha(render, a);
    }
    // The end action runs before the destroy request, so an override can still use the object.
    endActionAlpha0();
    if (isDestory) engine().destroy(gameObject());
}

engine::Routine ClassBaseGameObject::alphaFrom0Routine(float endAlpha, float step) {
    float a = 0;
    setAlpha(render, a);
    for (;;) {
        co_await engine::wait::seconds(0.03f);
        a += step;
        // Tested before drawing, so alpha does not go above endAlpha. With endAlpha 1 and step
        // 0.25, the value 1 is shown and 1.25 ends the loop.
        if (a > endAlpha) break;
        setAlpha(render, a);
    }
    endActionAlphaFrom0To();
}

engine::Routine ClassBaseGameObject::toBlackRoutine(float toEnd, float step) {
    float v = 1;
    while (!(v < toEnd)) {
        setRgb(render, v);
        co_await engine::wait::seconds(0.03f);
        v -= step;
    }
    // The loop stops at the first value below toEnd, so the exact end is written here. With toEnd
    // 0.3 and step 0.25 the sprite shows 1, 0.75, 0.5 and then 0.3.
    setRgb(render, toEnd);
    endActionBlack();
}

void ShakeMainCamera(float duration, float strength, int vibrato, float randomness) {
    engine::Camera* cam = engine::Camera::main();
    // A camera that is already being tweened is left alone, so shakes do not stack and the one
    // under way runs on.
    if (!cam || engine::tween::isTweening(cam->gameObject())) return;
    engine::ShakeOptions o;
    o.duration = duration;
    o.strength = strength;
    o.vibrato = vibrato;
    o.randomness = randomness;
    o.snapping = false;
    o.fadeOut = true;
    engine::tween::shakeCamera(cam, o);
}
