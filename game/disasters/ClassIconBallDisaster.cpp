/*
 * Runs the ball lightning icon: selecting it flashes the sky and, after a delay, places a ball
 * whose own events then drive the disaster. The ball's start event starts the disaster and its
 * destruction ends it. `selection_` ties a waiting routine to the selection that began it, and
 * `curBall` ties bus events to this icon's ball.
 */
#include "game/disasters/ClassIconBallDisaster.h"

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "game/core/ClassPicFon.h"
#include "game/disasters/ClassFireBall.h"

TD_COMPONENT(ClassIconBallDisaster, ClassBaseIconDisaster) {
    f.field("fireball", &ClassIconBallDisaster::fireball);
    f.field("kForce", &ClassIconBallDisaster::kForce);
    f.field("kRadiusBlow", &ClassIconBallDisaster::kRadiusBlow);
}

namespace {
// The bus delivers events from other balls too. With no current ball nothing matches.
bool isSenderOf(const engine::Ref<ClassFireBall>& ball, NotificationCenter::Arg sender) {
    const ClassFireBall* b = ball.get();
    return b && dynamic_cast<engine::GameObject*>(sender) == b->gameObject();
}
} // namespace

void ClassIconBallDisaster::start() {
    ClassBaseIconDisaster::start();
    nameDisaster = "Ball Lightning";
}

void ClassIconBallDisaster::setActivate() {
    const bool was = isActivate;
    ClassBaseIconDisaster::setActivate();
    // Goes on only when this call changed the state: the icon was not active before and the base
    // class let it become so.
    if (was || !isActivate) return;
    ClassPicFon::StartFlash();
    if (!isStarted) startRoutine(waitCreateBall());
}

engine::Routine ClassIconBallDisaster::waitCreateBall() {
    // setDeactivate() also raises the counter, so a routine from an earlier selection finds a
    // different number and places nothing.
    const int mine = ++selection_;
    co_await engine::wait::seconds(kDelayBall);
    // Unselected (and perhaps selected again) meanwhile: that selection places its own ball.
    if (mine == selection_ && isActivate) createBall();
}

void ClassIconBallDisaster::createBall() {
    if (!isActivate || fireball.empty()) return;
    engine::GameObject* o =
        engine::instantiate(fireball, engine::Vec3(0, kBallHeight * worldScreenSize.y, 0), 0);
    ClassFireBall* ball = o ? o->getComponent<ClassFireBall>() : nullptr;
    if (!ball) return;
    curBall = ball;
    // The icon's values are factors on the ball's own: 2 here doubles the force the ball came
    // with.
    ball->kForce = kForce * ball->kForce;
    ball->kRadiusBlow = kRadiusBlow * ball->kRadiusBlow;
    // Cancelling a ball does not take its callbacks off the bus here, so they are cleared first
    // and each is registered once.
    removeListeners();
    auto& bus = NotificationCenter::getI();
    bus.addCallback(ClassFireBall::BALL_START_GO, {this, &ClassIconBallDisaster::startBallToAim});
    bus.addCallback(ClassFireBall::BALL_DESTROYED, {this, &ClassIconBallDisaster::ballDestroyed});
}

void ClassIconBallDisaster::startBallToAim(NotificationCenter::Arg sender) {
    if (!isSenderOf(curBall, sender)) return;
    setStartDisaster(false, kTimeWork);
    NotificationCenter::getI().removeCallback(ClassFireBall::BALL_START_GO,
                                              {this, &ClassIconBallDisaster::startBallToAim});
}

void ClassIconBallDisaster::ballDestroyed(NotificationCenter::Arg sender) {
    if (!isSenderOf(curBall, sender)) return;
    // Runs while curBall is still set, so a ball that has not begun its blast is cancelled before
    // the reference is dropped.
    setDeactivate();
    curBall.reset();
    setDisasterOver();
    NotificationCenter::getI().removeCallback(ClassFireBall::BALL_DESTROYED,
                                              {this, &ClassIconBallDisaster::ballDestroyed});
}

void ClassIconBallDisaster::setDeactivate() {
    // Read before the base call, which may change it.
    const bool wasRunning = isStarted;
    ++selection_;
    ClassBaseIconDisaster::setDeactivate();
    // A ball already blasting is left to finish, and curBall is kept so that its destroyed event
    // is still recognised.
    if (ClassFireBall* b = curBall.get(); b && !b->isBoomStart) {
        b->cancelFireBall();
        curBall.reset();
    }
    if (wasRunning && isStarted) setDisasterOver();
}

void ClassIconBallDisaster::removeListeners() {
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(ClassFireBall::BALL_START_GO,
                       {this, &ClassIconBallDisaster::startBallToAim});
    bus.removeCallback(ClassFireBall::BALL_DESTROYED,
                       {this, &ClassIconBallDisaster::ballDestroyed});
}

void ClassIconBallDisaster::destroy() {
    // The callbacks hold a pointer to this icon, so they must leave the bus before it goes.
    removeListeners();
    ClassBaseIconDisaster::destroy();
}
