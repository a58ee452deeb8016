#include "game/disasters/ClassFireBall.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/ClassLevelController.h"
#include "game/core/ClassMath.h"
#include "game/disasters/ClassBoom.h"
#include "game/disasters/ClassGround.h"
#include "game/disasters/ClassIconBallDisaster.h"
#include "game/disasters/ClassTutorialFingers.h"
#include "game/text_sound/Sound.h"
#include "game/world/TestMesh.h"

TD_COMPONENT(ClassFireBall, ClassDestroyObjects) {
    f.field("forceMove", &ClassFireBall::forceMove);
    f.field("kForce", &ClassFireBall::kForce);
    f.field("prefabTrass", &ClassFireBall::prefabTrass);
    f.field("iskra", &ClassFireBall::iskra);
    f.field("soundApie", &ClassFireBall::soundApie);
    f.field("soundAction", &ClassFireBall::soundAction);
    f.field("soundIskry", &ClassFireBall::soundIskry);
    f.field("soundBoom", &ClassFireBall::soundBoom);
}

TD_COMPONENT(ClassTraceFireBall, engine::Component) {}

using engine::GameObject;
using engine::Vec3;

namespace {
// Shake of the explosion.
constexpr float kShakeTime = 1.1f, kShakeStrength = 0.225f, kShakeRandomness = 45;
constexpr int kShakeVibrato = 12;
constexpr float kLastPosHigh = 1.5f; // the first trail starts this many tops above the middle

// Tells the ball's own icon from other senders. A null sender, or one that is not a GameObject,
// gives a null cast and so counts as another disaster.
bool isBallIcon(NotificationCenter::Arg sender) {
    auto* o = dynamic_cast<GameObject*>(sender);
    return o && o->getComponent<ClassIconBallDisaster>();
}

bool isGroundOrRock(const engine::Collision& c) {
    for (GameObject* o : {c.gameObject, c.collider ? c.collider->gameObject() : nullptr}) {
        if (!o) continue;
        if (o->getComponent<ClassGroundBase>() || o->getComponent<TestMesh>()) return true;
    }
    return false;
}

Vec3 flat(Vec3 v) {
    return {v.x, v.y, 0};
}
} // namespace

void ClassFireBall::start() {
    ClassDestroyObjects::start();
    audioSours = gameObject()->addComponent<engine::AudioSource>();
    audioSoursApie = gameObject()->addComponent<engine::AudioSource>();
    Sound::Play(audioSoursApie.get(), soundApie, kVolumeApie);
    isReadyToTrace = true;
    isAllowImpFromBlow = false;
    isRemoveFirstOutOfScreen = false;
    isTestOutScreen = false;
    // drawTrassa() fills the gap between lastPos and the ball, so the first trail comes in from
    // above the screen: with the top at y = 5 it starts at y = 7.5.
    lastPos = {0, kLastPosHigh * worldScreenSize.y, 0};
    startRoutine(moveFirst());
    createOwnPhysicParam(kCrack, kImpact);
    // The blast is built now, with its parts, and only set off in startBlowAndDesroy(). With an
    // empty template objBoom stays null and the explosion goes on without it.
    if (!blow.empty()) {
        if (GameObject* b =
                engine::instantiate(blow, gameObject()->position(), 0, gameObject()->parent())) {
            objBoom = b->getComponent<ClassBoom>();
            if (ClassBoom* boom = objBoom.get()) boom->createParts(kBoomParts, kRadiusBlow);
        }
    }
    auto& bus = NotificationCenter::getI();
    bus.postNotification(BALL_CREATED, gameObject());
    // Every pair added here needs its twin in removeListeners(). A disaster that starts or ends
    // lifts the block on steering just as an unselected one does.
    bus.addCallback(MOUSE_DOWN_HAPPENED, {this, &ClassFireBall::someButtonPress});
    bus.addCallback(BUTTON_DOWN, {this, &ClassFireBall::someButtonPress});
    bus.addCallback(DISASTER_SELECTED, {this, &ClassFireBall::someDisasterSelected});
    bus.addCallback(DISASTER_UNSELECTED, {this, &ClassFireBall::someDisasterUnselected});
    bus.addCallback(DISASTER_OVER, {this, &ClassFireBall::someDisasterUnselected});
    bus.addCallback(DISASTER_START, {this, &ClassFireBall::someDisasterUnselected});
    // Balls are numbered in the order they start; the first gets 1.
    idd = ++ID;
}

// Grows the ball past its size and lets it settle back. From 0.05 it takes 32 steps of 0.04 to
// reach 1.33, the first value not below 1.3, then 17 steps of 0.02 down to 0.99, which is then set
// to exactly 1. Each loop tests isStartCancel again after its wait, so this routine stops writing
// the scale once cancel() has taken it over.
engine::Routine ClassFireBall::moveFirst() {
    GameObject* o = gameObject();
    auto setScale = [o](float s) { o->setLocalScale({s, s, 1}); };
    setScale(kStartScale);
    for (int i = 0; i < kGrowWait && !isStartCancel; ++i)
        co_await engine::wait::fixedStep();
    while (!isStartCancel && o->localScale().x < kGrowTo) {
        setScale(o->localScale().x + kGrowStep);
        co_await engine::wait::fixedStep();
    }
    while (!isStartCancel && o->localScale().x > 1) {
        setScale(o->localScale().x - kShrinkStep);
        co_await engine::wait::fixedStep();
    }
    if (isStartCancel) co_return;
    setScale(1);
    isReadyToFly = true;
}

void ClassFireBall::fixedUpdate() {
    ClassDestroyObjects::fixedUpdate();
    if (isStartCancel || isPause || isBoomStart) return;
    // The age goes on counting while another disaster is selected, though sparks, steering and
    // trail rest.
    ++timeLive;
    if (!isReadyToFly || isOtherDisasterSelect) return;
    // The mark is cleared at the end of the step, so a lasting contact gives at most one spark a
    // step.
    if (isIskry && !iskra.empty()) {
        engine::Random& rnd = engine().random();
        if (GameObject* s =
                engine::instantiate(iskra, contactWithGround, static_cast<float>(rnd.range(0, 359)),
                                    gameObject()->parent())) {
            const float k = rnd.range(kSparkScaleMin, kSparkScaleMax);
            const Vec3 ls = s->localScale();
            s->setLocalScale({ls.x * k, ls.y * k, ls.z});
        }
        Sound::Play(audioSours.get(), soundIskry, kVolumeIskry, true, true, false);
    }
    // Seeing the button up arms the pull and restarts the count of held steps. Hum, pull and spark
    // sounds share one source, so a step with sparks leaves the other two out.
    if (!engine::Input::mouseButton()) {
        isMouseUpWas = true;
        pauseBeforGo = 0;
        if (!isIskry) Sound::Play(audioSours.get(), soundAction, kVolumeHum, true, false, false);
    } else if (isMouseUpWas) {
        // The count must exceed 4, so the pull begins on the fifth held step and a shorter tap
        // does not move the ball.
        if (++pauseBeforGo > kPauseBeforGo) {
            moveBall();
            if (!isIskry)
                Sound::Play(audioSours.get(), soundAction, kVolumePull, true, false, false);
        }
    }
    if (isReadyToTrace && !isBoomStart) drawTrassa();
    isIskry = false;
}

void ClassFireBall::moveBall() {
    ++timeInGo;
    const std::optional<Vec3> pointer = engine::Input::pointerWorld();
    engine::Rigidbody2D* b = body.get();
    if (pointer && b) {
        const Vec3 p = flat(*pointer);
        const Vec3 d = p - flat(gameObject()->position());
        // normalize(d) x |d| is d itself; a pointer right on the ball pulls nothing.
        b->addForce(engine::Vec2(d.x, d.y) * (b->mass * forceMove), engine::ForceMode2D::Impulse);
    }
    if (!isFirstStartGo) {
        isFirstStartGo = true;
        NotificationCenter::getI().postNotification(BALL_START_GO, gameObject());
    }
    // Half a second into its first flight the ball shows how it is steered, once.
    if (timeInGo == kHintStep && !isShowHint) {
        isShowHint = true;
        if (ClassFingerStart2* f = ClassFingerStart2::FingerStart2.get()) f->iconSelected();
    }
}

// Nudges the remembered point while the ball hangs still, so that the next segment has some
// length. With pauseTrace at 2 the count goes 1, 0, -1 and the nudge comes on the third still
// step; then a new pause is drawn.
void ClassFireBall::correctLastPos() {
    if (lastPos != gameObject()->position()) return;
    if (--pauseTrace < 0) {
        engine::Random& rnd = engine().random();
        lastPos.x += rnd.range(-kJitter, kJitter);
        lastPos.y += rnd.range(-kJitter, kJitter);
        pauseTrace = rnd.range(2, 6);
    }
}

void ClassFireBall::drawTrassa() {
    correctLastPos();
    if (prefabTrass.empty()) return;
    const Vec3 pos = gameObject()->position();
    // Once the ball has been pulled, each step lays one dot at its position and lastPos is no
    // longer moved up to it.
    if (isFirstStartGo) {
        engine::instantiate(prefabTrass, pos, 0, gameObject()->parent());
        return;
    }
    for (const Vec3& p : ClassMath::getArrPointsOnSegment(lastPos, pos, kTraceStep))
        engine::instantiate(prefabTrass, p, 0, gameObject()->parent());
    lastPos = pos;
}

// Ground and rock only raise sparks; anything else sets the ball off with the tunable kForce.
void ClassFireBall::detectDamage(const engine::Collision& collision, bool) {
    if (isBoomStart || isStartCancel) return;
    if (!isGroundOrRock(collision)) {
        startBlowAndDesroy(kForce);
        return;
    }
    // A collision without contact points puts the spark at the ball's own position.
    contactWithGround = collision.contacts.empty() ? flat(gameObject()->position())
                                                   : Vec3(collision.contacts.front().point.x,
                                                          collision.contacts.front().point.y, 0);
    isIskry = true;
}

// The water flag is set even for a ball that is already exploding or shrinking away; only the
// blast is skipped.
void ClassFireBall::inWaterEnter() {
    isInWaterNow = true;
    if (isBoomStart || isStartCancel) return;
    startBlowAndDesroy(1);
}

// Another blast can set the ball off only from its second counted step on, so one that has just
// appeared is left alone.
void ClassFireBall::startDestroyFromBlow() {
    if (isAllowDestroyFromBlow && timeLive > 1 && !isBoomStart && !isStartCancel)
        startBlowAndDesroy(1);
}

// isBoomStart is set before anything else happens, so a second hit, or a call that comes back
// while the blast is running, ends at the first test.
void ClassFireBall::startBlowAndDesroy(float kForce_) {
    if (isBoomStart) return;
    isBoomStart = true;
    isDestroyStart = true;
    ClassTraceFireBall::DestroyAll();
    if (ClassBoom* boom = objBoom.get())
        boom->startBoom(gameObject(), kForce_, gameObject()->position());
    createOskoloks();
    ShakeMainCamera(kShakeTime, kShakeStrength, kShakeVibrato, kShakeRandomness);
    // Played through the level controller, so the sound does not depend on the ball's own sources.
    if (ClassLevelController* lc = ClassLevelController::LevelController.get())
        lc->playSound(soundBoom, kVolumeBoom);
    NotificationCenter::getI().postNotification(BALL_DESTROYED, gameObject());
}

// A press reported on the bus disarms the pull until a step has seen the button up again.
void ClassFireBall::someButtonPress(NotificationCenter::Arg) {
    isMouseUpWas = false;
}

void ClassFireBall::someDisasterSelected(NotificationCenter::Arg sender) {
    if (!isBallIcon(sender)) isOtherDisasterSelect = true;
}

void ClassFireBall::someDisasterUnselected(NotificationCenter::Arg sender) {
    if (!isBallIcon(sender)) isOtherDisasterSelect = false;
}

// The flag stops fixedUpdate() and the growing routine, and without its collider the ball makes no
// more contacts while it shrinks.
void ClassFireBall::cancelFireBall() {
    if (isStartCancel) return;
    isStartCancel = true;
    if (auto* c = gameObject()->getComponent<engine::CircleCollider2D>()) engine().destroy(c);
    startRoutine(cancel());
}

// The running value may fall below zero, but the scale written is clamped to 0, which ends the
// loop. From scale 1 this takes 34 steps of 0.03, as 33 still leave 0.01.
engine::Routine ClassFireBall::cancel() {
    GameObject* o = gameObject();
    float s = o->localScale().x;
    while (o->localScale().x > 0) {
        s -= kCancelStep;
        o->setLocalScale({std::max(s, 0.0f), std::max(s, 0.0f), 1});
        co_await engine::wait::fixedStep();
    }
    o->setLocalScale({0, 0, 1});
    isLive = false;
}

void ClassFireBall::removeListeners() {
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(MOUSE_DOWN_HAPPENED, {this, &ClassFireBall::someButtonPress});
    bus.removeCallback(BUTTON_DOWN, {this, &ClassFireBall::someButtonPress});
    bus.removeCallback(DISASTER_SELECTED, {this, &ClassFireBall::someDisasterSelected});
    bus.removeCallback(DISASTER_UNSELECTED, {this, &ClassFireBall::someDisasterUnselected});
    bus.removeCallback(DISASTER_OVER, {this, &ClassFireBall::someDisasterUnselected});
    bus.removeCallback(DISASTER_START, {this, &ClassFireBall::someDisasterUnselected});
}

// Routines and callbacks go before the base's own clean-up, so neither can reach a ball that is
// half taken down.
void ClassFireBall::destroy() {
    stopAllRoutines();
    removeListeners();
    ClassDestroyObjects::destroy();
}

ClassTraceFireBall::ClassTraceFireBall() {
    onMessage("stopAnim", [this] { stopAnim(); });
}

void ClassTraceFireBall::awake() {
    arrTraceFireBall.push_back(this);
}

// Takes out this dot together with entries whose dot has already gone.
void ClassTraceFireBall::onDestroy() {
    std::erase_if(arrTraceFireBall, [this](const engine::Ref<ClassTraceFireBall>& r) {
        return !r || r.get() == this;
    });
}

void ClassTraceFireBall::stopAnim() {
    engine().destroy(gameObject());
}

// Works on a copy after emptying the shared list, because onDestroy() erases from that list and
// would otherwise change it in the middle of the loop.
void ClassTraceFireBall::DestroyAll() {
    auto dots = arrTraceFireBall;
    arrTraceFireBall.clear();
    for (auto& d : dots)
        if (ClassTraceFireBall* t = d.get()) t->engine().destroy(t->gameObject());
}
