/*
 * Runs a plank's fire from ignition to its end. A burning plank flags its neighbours through
 * heat() and fixedUpdate(); startDestroyFromFire() sets isFireing, enables the heat collider and
 * starts the darkening and the flame growth. After endActionBlack(), dyingDownRoutine() lowers the
 * flames and breaks the plank. Water instead clears isFireing and starts goingOutRoutine(). These
 * routines share curRate and curRateBlack, so the burning ones test isFireing to know when to
 * stop.
 */
#include "game/world/ClassWoodFire.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleEmitter.h"
#include "game/core/ClassLevelController.h"
#include "game/text_sound/Sound.h"
#include "game/world/ClassWood.h"

using engine::GameObject;
using engine::Vec2;

std::vector<ClassWoodFire*> ClassWoodFire::arrClassWood;

TD_COMPONENT(ClassWoodFire, ClassDestroyObjects) {
    f.field("baseImpactToDestroy", &ClassWoodFire::baseImpactToDestroy);
    f.field("baseImpactToCrack", &ClassWoodFire::baseImpactToCrack);
    f.field("fireCollider", &ClassWoodFire::fireCollider);
    f.field("arrWoodsTochedDefould", &ClassWoodFire::arrWoodsTochedDefould);
    f.field("isDestroyFromShip", &ClassWoodFire::isDestroyFromShip);
    f.field("isDestroyFromRock", &ClassWoodFire::isDestroyFromRock);
    f.field("particle", &ClassWoodFire::particle);
    f.field("particleBlack", &ClassWoodFire::particleBlack);
    f.field("timeFireingIfBlack", &ClassWoodFire::timeFireingIfBlack);
    f.field("soundFire", &ClassWoodFire::soundFire);
    f.field("soundBreak", &ClassWoodFire::soundBreak);
}

namespace {
constexpr const char* kTagBee = "bee";
constexpr const char* kTagShip = "ship";
constexpr const char* kTagRock = "rock";

// What burns of an object whose collider is in the heat: the nearest destructible object at
// or above it (an egg's parts heat the egg).
ClassDestroyObjects* burnableOf(GameObject* o) {
    for (; o; o = o->parent())
        if (auto* d = o->getComponent<ClassDestroyObjects>()) return d;
    return nullptr;
}
} // namespace

ClassWoodFire::~ClassWoodFire() {
    // Also when the component goes without its destroy step: never a freed plank in the list.
    std::erase(arrClassWood, this);
}

void ClassWoodFire::start() {
    ClassDestroyObjects::start();
    audioSours = gameObject()->addComponent<engine::AudioSource>();
    arrClassWood.push_back(this);
    isInRegistry_ = true;
    // The heat area stays off until ignition, so an unlit plank heats nothing.
    if (auto* c = fireCollider.get()) c->setEnabled(false);
    createOwnPhysicParam(baseImpactToCrack, baseImpactToDestroy);
}

void ClassWoodFire::update() {
    ClassDestroyObjects::update();
    if (!isFireing || !isLive) return;
    // The emitter is a point; wandering along the plank, it sets the whole length alight.
    engine::ParticleEmitter* p = particle.get();
    GameObject* o = p ? p->gameObject() : nullptr;
    // The new x is in the plank's local space, so it suits only a direct child; an emitter on the
    // plank itself would drag the plank along.
    if (!o || o == gameObject() || o->parent() != gameObject()) return;
    float half = 0;
    if (auto* box = gameObject()->getComponent<engine::BoxCollider2D>()) half = box->size.x * 0.5f;
    engine::Vec3 at = o->localPosition();
    // A box 4 wide gives x from -2 to 2; without a box, half is 0 and x stays at 0.
    at.x = engine().random().range(-half, half);
    o->setLocalPosition(at);
}

void ClassWoodFire::fixedUpdate() {
    ClassDestroyObjects::fixedUpdate();
    if (!isFireing || isDestroyStart) return;
    // Planks linked through this list are heated without touching the heat area.
    for (const auto& r : arrWoodsTochedDefould)
        if (ClassWoodFire* w = r.get(); w && w != this && !w->isFireing)
            w->isStayInFireWoodTrigger = true;
    // A sleeping body finds no new neighbours: burning wood stays awake.
    if (auto* b = body.get()) b->wakeUp();
}

void ClassWoodFire::onTriggerEnter(engine::Collider& other) {
    heat(other);
}

void ClassWoodFire::onTriggerStay(engine::Collider& other) {
    heat(other);
}

void ClassWoodFire::heat(engine::Collider& other) {
    // The heat area is the plank's only trigger: a solid collider reported here lies in it. A
    // trigger reported here holds the plank itself (a flame, water, another heat area).
    if (!isFireing || isDestroyStart || other.isTrigger) return;
    ClassDestroyObjects* d = burnableOf(other.gameObject());
    // TODO(bees): a bee in the heat burns too.
    if (!d || d == this || d->isFireing) return;
    // Nothing is lit here; the flag only tells the other object that it lies in the heat.
    d->isStayInFireWoodTrigger = true;
}

void ClassWoodFire::onFireBlow(ClassBaseGameObject*) {
    startDestroyFromFire();
}

void ClassWoodFire::startDestroyFromFire() {
    // Heat can ask repeatedly. Without the isFireing test, each request would put the rates back
    // to zero and start another flameRoutine().
    if (isInWaterNow || isFireing || isDestroyStart) return;
    if (auto* c = fireCollider.get()) c->setEnabled(true);
    isFireing = true;
    if (auto* b = body.get()) b->wakeUp();
    startToBlack(kBlackTo, kBlackStep);
    Sound::Play(audioSours.get(), soundFire, 1, true, false, true);
    ClassLevelController::ResetLoseWait();
    if (engine::ParticleEmitter* p = particle.get()) {
        // The targets must be read before applyRates() overwrites the emitters' rates with zero. A
        // template rate of 20 gives a target of 50, reached after 25 increases of 2.
        maxRate = p->rate + kExtraFlames;
        maxRateBlack = particleBlack ? particleBlack->rate : 0;
        curRate = curRateBlack = 0;
        applyRates();
        startRoutine(flameRoutine());
    }
}

engine::Routine ClassWoodFire::flameRoutine() {
    for (auto* p : {particle.get(), particleBlack.get()})
        if (p) p->emitting = true;
    for (;;) {
        // Flames and smoke grow separately, so growth ends only when both have reached their
        // targets, or when the fire is out.
        if ((curRate >= maxRate && curRateBlack >= maxRateBlack) || !isFireing) co_return;
        if (curRate < maxRate) curRate += kRateUp;
        if (curRateBlack < maxRateBlack) curRateBlack += kRateUp;
        applyRates();
        if (isInWaterNow) co_return;
        co_await engine::wait::fixedStep();
    }
}

void ClassWoodFire::endActionBlack() {
    // Water may have put the fire out during the darkening; the plank then neither counts as
    // charred nor crumbles.
    if (!isFireing) return;
    isBlack = true;
    ClassLevelController::ResetLoseWait();
    // Otherwise it burns on, charred, until water puts it out.
    if (isAllowDestroyFromFire) startRoutine(dyingDownRoutine());
}

engine::Routine ClassWoodFire::dyingDownRoutine() {
    // Counting starts at 1, so the default of 60 waits 59 physics steps.
    for (int count = 1; count < timeFireingIfBlack && isFireing; ++count)
        co_await engine::wait::fixedStep();
    ClassLevelController::ResetLoseWait();
    for (;;) {
        curRate -= kRateDown;
        // Starting from 50, the rate falls by 3 a step and the loop ends at -31, on the 27th
        // decrease. applyRates() shows the negative part as zero, so the flames stop some steps
        // before the loop does.
        if (!(curRate > kRateFloor && isFireing)) break;
        curRateBlack -= kRateDown;
        applyRates();
        co_await engine::wait::fixedStep();
    }
    ClassLevelController::ResetLoseWait();
    curRate = 0;
    // Here curRate is only a counter and is not passed to the emitter: it waits at 1, 2, 3 and 4,
    // then leaves at 5.
    while (curRate < kLastFlicker && isFireing) {
        curRate += 1;
        if (curRate < kLastFlicker) co_await engine::wait::fixedStep();
    }
    // Water during any of the waits above clears isFireing, and the plank then stays whole.
    if (isFireing) createOskoloks();
}

void ClassWoodFire::inWaterEnter() {
    ClassDestroyObjects::inWaterEnter();
    if (!isFireing || isStartRemoveFireFromWater) return;
    isStartRemoveFireFromWater = true;
    // Cleared before goingOutRoutine() starts, so that flameRoutine() and dyingDownRoutine() wind
    // up instead of burning on beside it.
    isFireing = false;
    if (auto* c = fireCollider.get()) c->setEnabled(false);
    startRoutine(goingOutRoutine());
}

engine::Routine ClassWoodFire::goingOutRoutine() {
    ClassLevelController::ResetLoseWait();
    while (curRate > kRateFloor) {
        curRate -= kRateDown;
        curRateBlack -= kRateDown;
        applyRates();
        co_await engine::wait::fixedStep();
    }
    ClassLevelController::ResetLoseWait();
    curRate = 0;
    for (int i = 0; i < kOutInWaterSteps; ++i)
        co_await engine::wait::fixedStep();
    for (auto* p : {particle.get(), particleBlack.get()})
        if (p) p->emitting = false;
    // The sound lasts through the fade and the extra steps, and stops only after emission is
    // switched off.
    if (auto* a = audioSours.get()) a->stop();
}

void ClassWoodFire::applyRates() {
    // The counters run below zero on purpose as a delay, so the emitters get a clamped value.
    if (auto* p = particle.get()) p->rate = std::max(0.0f, curRate);
    if (auto* p = particleBlack.get()) p->rate = std::max(0.0f, curRateBlack);
}

void ClassWoodFire::detectDamage(const engine::Collision& collision, bool isRepeate) {
    GameObject* other = collision.gameObject;
    if (other && other->compareTag(kTagBee)) return;
    ClassDestroyObjects::detectDamage(collision, isRepeate);
    // The base call may already have begun the break; the ship and rock rules must not start a
    // second one.
    if (!other || isDestroyStart) return;
    if (isDestroyFromShip && other->compareTag(kTagShip)) {
        createOskoloks();
    } else if (isDestroyFromRock && other->compareTag(kTagRock) && !isRockBreakStarted_) {
        // Contact with the rock can be reported again during the delay; the latch allows one
        // routine only.
        isRockBreakStarted_ = true;
        startRoutine(breakFromRockRoutine());
    }
}

engine::Routine ClassWoodFire::breakFromRockRoutine() {
    for (int i = 0; i < kRockBreakSteps; ++i)
        co_await engine::wait::fixedStep();
    // Another cause may have broken the plank during the four steps of waiting.
    if (!isDestroyStart) createOskoloks();
}

void ClassWoodFire::createOskoloks() {
    if (auto* lc = ClassLevelController::LevelController.get())
        lc->playSound(soundBreak, kBreakVolume);
    ClassDestroyObjects::createOskoloks();
}

Vec2 ClassWoodFire::getImpForOskoloks() {
    return isBlack ? ClassWood::kImpCharred : ClassWood::kImpSound;
}

Vec2 ClassWoodFire::getRotationForOskoloks() {
    return isBlack ? ClassWood::kRotCharred : ClassWood::kRotSound;
}

void ClassWoodFire::destroy() {
    // The flag spares a repeated destroy() the search; the destructor's own erase finds nothing
    // once the entry is gone.
    if (isInRegistry_) {
        std::erase(arrClassWood, this);
        isInRegistry_ = false;
    }
    ClassDestroyObjects::destroy();
}
