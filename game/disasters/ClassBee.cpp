#include "game/disasters/ClassBee.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

TD_COMPONENT(ClassBee, ClassDestroyObjects) {
    f.field("curAim", &ClassBee::curAim);
    f.field("angry", &ClassBee::angry);
    f.field("otskok", &ClassBee::otskok);
    f.field("k_Forse", &ClassBee::k_Forse);
    f.field("dragFlyToAim", &ClassBee::dragFlyToAim);
    f.field("timeLiveInWater", &ClassBee::timeLiveInWater);
}

TD_COMPONENT(ClassBeeWings, ClassBaseGameObject) {
    f.field("isActive", &ClassBeeWings::isActive);
}

using engine::Vec2;
using engine::Vec3;

ClassBee::ClassBee() {
    onMessage("startBeeAlphaTo0", [this] { startBeeAlphaTo0(); });
}

void ClassBee::start() {
    ClassDestroyObjects::start();
    posHome = Vec3(0, kHomeHeight * worldScreenSize.y, 0);
    target = posHome;
    createOwnPhysicParam(kBreakLimit, kBreakLimit);
    // Bees fly in from above the screen and leave it again on their own.
    isTestOutScreen = false;
    isRemoveFirstOutOfScreen = false;
    timeDestroyFromFire = 0;
}

void ClassBee::startFlyToAim(engine::GameObject* objectAim) {
    if (isDrowned_) return;
    curAim = objectAim;
    if (auto* b = body.get()) b->drag = dragFlyToAim;
    isStartFly = true;
}

void ClassBee::startFlyToHome() {
    if (isDrowned_) return;
    curAim.reset();
    target = posHome;
    isStartFly = true;
    // The string has to match the message registered in the constructor. isFadeStarted_ keeps a
    // repeated or late call from starting the fade again.
    invoke("startBeeAlphaTo0", kFadeHomeAfter);
}

void ClassBee::startBeeAlphaTo0() {
    if (isFadeStarted_) return;
    isFadeStarted_ = true;
    startAlphaTo0(true, kFadeHomeStep);
}

// Home lies at 1.5 times worldScreenSize.y, but removal comes past 1.0 times: with a value of 5
// the bee heads for 7.5 and goes once above 5, so it need not arrive.
void ClassBee::testBeeInHome() {
    if (!curAim && gameObject()->position().y > worldScreenSize.y) engine().destroy(gameObject());
}

void ClassBee::fixedUpdate() {
    if (isPause) return;
    ClassDestroyObjects::fixedUpdate();
    if (!isStartFly) return;
    if (engine::GameObject* aim = curAim.get())
        target = aim->position();
    else
        testBeeInHome();
    ++pauseContrImp;
    engine::Rigidbody2D* b = body.get();
    if (!b) return;
    const Vec2 d = target.xy() - gameObject()->position().xy();
    const float len = d.length();
    if (len <= 0) return;
    // The clamp keeps the pull nearly constant: at distance 2, angry 0.9 and mass 1 the product
    // 1.8 is cut to 0.01. Dividing by len below makes d a pure direction.
    const float imp = std::clamp(len * angry * b->mass, kImpMin, kImpMax) * k_Forse;
    b->addForce(d * (imp / len), engine::ForceMode2D::Impulse);
}

void ClassBee::update() {
    if (isPause) return;
    ClassDestroyObjects::update();
    if (isDrowned_ && ++timeInWater == kDrownedFrames) {
        isFadeStarted_ = true;
        startAlphaTo0(true, kFadeDrownedStep);
    }
    const Vec2 d = target.xy() - gameObject()->position().xy();
    const float facing = std::atan2(d.y, d.x) * 57.29578f + 90;
    // The bee's body is a circle about its centre: its angle changes nothing in the flight, so
    // only the bee as seen turns and the body is not written again before every step.
    if (engine::Rigidbody2D* b = body.get())
        b->setObjectRotation(facing);
    else
        gameObject()->setRotation(facing);
}

void ClassBee::onCollisionEnter(const engine::Collision& collision) {
    if (!isDrowned_) contrImpuls(collision);
}

void ClassBee::onCollisionStay(const engine::Collision& collision) {
    if (!isDrowned_) contrImpuls(collision);
}

void ClassBee::contrImpuls(const engine::Collision& collision) {
    // A rebound zeroes the counter and the next needs at least 3, so three flight steps must pass
    // between them, even while contact lasts.
    if (pauseContrImp <= kReboundPause || collision.contacts.empty()) return;
    pauseContrImp = 0;
    engine::Rigidbody2D* b = body.get();
    if (!b) return;
    Vec2 d = collision.contacts.front().point - gameObject()->position().xy();
    const float len = d.length();
    if (len <= 0) return;
    d = d * (1 / len);
    // The minus sign pushes away from the first contact point. With the default values the impulse
    // is 45 * 0.9 * 0.1 = 4.05 times the mass.
    b->addForce(d * (-otskok * b->mass * angry * kReboundScale), engine::ForceMode2D::Impulse);
}

void ClassBee::onTriggerStay(engine::Collider& other) {
    if (isDrowned_ || !other.gameObject()->compareTag("water")) return;
    // The allowance is not refilled on leaving water, so separate dips add up. At 0 the first call
    // drowns the bee; at 3 the fourth does.
    if (--timeLiveInWater >= 0) return;
    isDrowned_ = true;
    isStartFly = false;
    if (auto* b = body.get()) {
        b->gravityScale = 1;
        b->angularDrag = kDrownedAngularDrag;
        b->drag = 0;
    }
    if (engine::GameObject* c = gameObject()->child(0))
        if (auto* w = c->getComponent<ClassBeeWings>()) w->stop();
}

void ClassBee::startDestroyFromFire() {
    if (isFireing || isDestroyStart) return;
    isFireing = true;
    startToBlack(0, kBlackStep);
}

void ClassBee::endActionBlack() {
    if (isDestroyStart) return;
    // Set before the pieces are made, since the two getters below choose their values by it.
    isInFire = true;
    isDestroyStart = true;
    createOskoloks();
}

Vec2 ClassBee::getImpForOskoloks() {
    return isInFire ? Vec2(0, 0) : Vec2(1.6f, 2.1f);
}

Vec2 ClassBee::getRotationForOskoloks() {
    return isInFire ? Vec2(0.01f, 0.02f) : Vec2(0.1f, 0.3f);
}

void ClassBeeWings::update() {
    ClassBaseGameObject::update();
    engine::SpriteRenderer* r = render.get();
    if (isPause) {
        isVis = true;
    } else if (isActive && ++step % 2 == 0) {
        isVis = !isVis;
    }
    if (r) r->setEnabled(isVis);
}

void ClassBeeWings::stop() {
    isActive = false;
    isVis = true;
    if (auto* r = render.get()) r->setEnabled(true);
}
