/*
 * Moves the flood up and down and tells the objects it touches. start places the water, publishes
 * it in the static members and sets the rise going; fixedUpdate smooths the position, turns the
 * water round at the top and stops it at the end of the drain, posting WATER_MAX and WATER_OVER at
 * those points. leave takes the static state back.
 */
#include "game/disasters/ClassWaterDisaster.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/ClassLevelController.h"
#include "game/core/NotificationCenter.h"

using engine::Vec2;
using engine::Vec3;

TD_COMPONENT(ClassWaterDisaster, ClassBaseGameObject) {}

engine::Ref<ClassWaterDisaster> ClassWaterDisaster::WaterDisaster;
bool ClassWaterDisaster::IsWaterInAction = false;
float ClassWaterDisaster::curUpYWater = ClassWaterDisaster::kNoWater;

void ClassWaterDisaster::start() {
    ClassBaseGameObject::start();
    velocityWater = Vec2(0, 1);
    if (auto* box = gameObject()->getComponent<engine::BoxCollider2D>())
        heightWater = box->size.y * gameObject()->lossyScale().y;
    const float top = worldScreenSize.y;
    // With a height of 13 and a top of 5 the centre starts at y = -15 and the surface at -8.5; the
    // rise aims the centre at -6.5, which puts the surface at 0.
    startPos = Vec2(0, -heightWater / kStartBelow - top);
    wantedPos = Vec2(0, -heightWater * 0.5f);
    gameObject()->setPosition(Vec3(startPos.x, startPos.y, kDepth));
    cours = 1;
    WaterDisaster = engine::Ref<ClassWaterDisaster>(this);
    IsWaterInAction = true;
    curUpYWater = startPos.y + heightWater * 0.5f;
}

void ClassWaterDisaster::fixedUpdate() {
    if (isWaterStopped) return;
    const float dt = engine::Engine::current().time().fixedDeltaTime;
    Vec3 p = gameObject()->position();
    const float smooth = cours == 1 ? kRiseTime : kDrainTime;
    p.x = SmoothDamp(p.x, wantedPos.x, velocityWater.x, smooth, dt);
    p.y = SmoothDamp(p.y, wantedPos.y, velocityWater.y, smooth, dt);
    p.z = kDepth;
    gameObject()->setPosition(p);
    // A body of its own, kept awake, so that fixed flames hear the water reach them too.
    if (auto* b = gameObject()->getComponent<engine::Rigidbody2D>()) {
        b->velocity = Vec2(0, 0);
        b->wakeUp();
    }
    auto& bus = NotificationCenter::getI();
    if (cours == 1) {
        // The smoothing slows as it nears its target, so low speed marks the top. The course turns
        // before the post, so listeners find the water already draining.
        if (velocityWater.y <= kStoppedSpeed) {
            setCoursDown();
            bus.postNotification(WATER_MAX, gameObject());
        }
    } else if (p.y < startPos.y) {
        // Set before the post; later steps return at the top of the method, so WATER_OVER is
        // posted once.
        isWaterStopped = true;
        bus.postNotification(WATER_OVER, gameObject());
    }
    curUpYWater = p.y + heightWater * 0.5f;
    ClassLevelController::ResetLoseWait();
}

void ClassWaterDisaster::setCoursDown() {
    cours = -1;
    // The target lies well beyond the start, because smoothing only nears its target: aimed at -15
    // itself, the water might not pass below it, but aimed at -30 it does.
    wantedPos = Vec2(startPos.x, 2 * startPos.y);
}

void ClassWaterDisaster::onTriggerEnter(engine::Collider& other) {
    if (auto* o = other.gameObject()->getComponent<ClassBaseGameObject>()) o->inWaterEnter();
}

void ClassWaterDisaster::onTriggerExit(engine::Collider& other) {
    if (auto* o = other.gameObject()->getComponent<ClassBaseGameObject>()) o->inWaterExit();
}

void ClassWaterDisaster::destroy() {
    leave();
    ClassBaseGameObject::destroy();
}

void ClassWaterDisaster::onDestroy() {
    ClassBaseGameObject::onDestroy();
    // Also when the object goes without its destroy step: the eggs must not read a gone flood.
    leave();
}

void ClassWaterDisaster::leave() {
    // When a newer flood holds the reference, the static values belong to it and stay. Otherwise a
    // repeated call, from destroy and then onDestroy, just resets them again.
    if (WaterDisaster && WaterDisaster.get() != this) return;
    IsWaterInAction = false;
    WaterDisaster = {};
    curUpYWater = kNoWater;
}
