/*
 * Runs a swarm from an icon: selection puts a hive at the top of the world, the next egg press
 * sends the bees at that egg, and the egg's death passes the aim to the nearest one left. The
 * steps are chained by bus messages, with a callback registered when its step begins and withdrawn
 * when it is done. curUley and curAimEgg hold the current hive and target, and messages about
 * other objects are dropped by comparing with them. Calling the bees home does not finish the
 * disaster: that waits for the hive's COUNT_BEE_0.
 */
#include "game/disasters/ClassIconBeeDisaster.h"

#include <cmath>

#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/disasters/ClassUley.h"
#include "game/eggs/Egg.h"
#include "game/services/ClassAchievements.h"

TD_COMPONENT(ClassIconBeeDisaster, ClassBaseIconDisaster) {
    f.field("uley", &ClassIconBeeDisaster::uley);
    f.field("timerAction", &ClassIconBeeDisaster::timerAction);
    f.field("otskokBee", &ClassIconBeeDisaster::otskokBee);
    f.field("k_Forse", &ClassIconBeeDisaster::k_Forse);
    f.field("timeLiveInWater", &ClassIconBeeDisaster::timeLiveInWater);
}

using engine::GameObject;

namespace {
// Gives null both for an expired reference and for an object without the component, so callers
// need one check.
ClassUley* hiveOf(GameObject* o) {
    return o ? o->getComponent<ClassUley>() : nullptr;
}
} // namespace

void ClassIconBeeDisaster::start() {
    ClassBaseIconDisaster::start();
    isWithTimer = true;
    nameDisaster = "SWARM";
    isLoopSoundAction = true;
    volumeAction = kSwarmVolume;
}

void ClassIconBeeDisaster::setActivate() {
    // The flag is compared before and after the base call, so a repeated call or a refused
    // activation creates no second hive.
    const bool was = isActivate;
    ClassBaseIconDisaster::setActivate();
    if (was || !isActivate || isStarted) return;
    auto& bus = NotificationCenter::getI();
    // A hive still out from an earlier selection has its bees called home before curUley moves on
    // to the new one.
    if (ClassUley* old = hiveOf(curUley.get())) {
        old->startBeesFlyToHome();
        bus.removeCallback(Egg::EGG_DIE, {this, &ClassIconBeeDisaster::eggHasDied});
    }
    GameObject* h = engine::instantiate(uley, engine::Vec3(0, worldScreenSize.y, 0), 0);
    if (!h) return;
    if (ClassUley* hive = hiveOf(h)) {
        hive->otskokBee = otskokBee;
        hive->k_Forse = k_Forse;
        hive->timeLiveInWater = timeLiveInWater;
    }
    curUley = h;
    isUleyCreated = true;
    bus.removeCallback(Egg::EGG_MOUSE_DOWN, {this, &ClassIconBeeDisaster::startSwarmToAim});
    bus.addCallback(Egg::EGG_MOUSE_DOWN, {this, &ClassIconBeeDisaster::startSwarmToAim});
    bus.removeCallback(ClassUley::COUNT_BEE_0, {this, &ClassIconBeeDisaster::removeEmptyUley});
    bus.addCallback(ClassUley::COUNT_BEE_0, {this, &ClassIconBeeDisaster::removeEmptyUley});
}

void ClassIconBeeDisaster::startSwarmToAim(NotificationCenter::Arg egg) {
    auto* o = dynamic_cast<GameObject*>(egg);
    if (!o || isStarted || !isActivate) return;
    // The time is stretched and rounded to a whole number: the default 15 gives 15 * 1.15 = 17.25,
    // so 17.
    setStartDisaster(isWithTimer, static_cast<int>(std::lround(timerAction * kTimerFactor)));
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(Egg::EGG_MOUSE_DOWN, {this, &ClassIconBeeDisaster::startSwarmToAim});
    if (ClassUley* hive = hiveOf(curUley.get())) hive->startBeesFlyToAim(o);
    curAimEgg = o;
    bus.removeCallback(Egg::EGG_DIE, {this, &ClassIconBeeDisaster::eggHasDied});
    bus.addCallback(Egg::EGG_DIE, {this, &ClassIconBeeDisaster::eggHasDied});
}

void ClassIconBeeDisaster::setStartDisaster(bool isStartTimer_, int timeWork_) {
    ClassBaseIconDisaster::setStartDisaster(isStartTimer_, timeWork_);
    ClassAchievements::MakeAchiByName(ClassAchievements::USE_SWARM);
}

// Deaths of eggs the swarm is not after are ignored. The search for the next target is measured
// from the dead egg, not from the hive.
void ClassIconBeeDisaster::eggHasDied(NotificationCenter::Arg egg) {
    auto* o = dynamic_cast<GameObject*>(egg);
    if (!o || o != curAimEgg.get()) return;
    if (GameObject* next = getNeastEgg(o->position())) {
        curAimEgg = next;
        if (ClassUley* hive = hiveOf(curUley.get())) hive->startBeesFlyToAim(next);
    } else {
        setDeactivate();
        curAimEgg.reset();
    }
}

GameObject* ClassIconBeeDisaster::getNeastEgg(engine::Vec3 curAimPos) {
    GameObject* best = nullptr;
    float bestDist = 2147483648.0f;
    for (GameObject* o : engine().findAllWithTag("egg")) {
        auto* e = o->getComponent<Egg>();
        // An egg that has begun to die is passed over unless isEpidemAction is set, in which case
        // it still counts as a target; isDied rules it out either way.
        if (!e || e->isDied || (e->isStartDie && !e->isEpidemAction)) continue;
        const float d = (o->position() - curAimPos).length();
        if (d < bestDist) {
            bestDist = d;
            best = o;
        }
    }
    return best;
}

void ClassIconBeeDisaster::timerOver() {
    setDeactivate();
}

// COUNT_BEE_0 stays registered here, because the hive reports itself empty only after the bees
// have been called home.
void ClassIconBeeDisaster::setDeactivate() {
    if (!isActivate) return;
    ClassBaseIconDisaster::setDeactivate();
    if (ClassUley* hive = hiveOf(curUley.get())) hive->startBeesFlyToHome();
    NotificationCenter::getI().removeCallback(Egg::EGG_MOUSE_DOWN,
                                              {this, &ClassIconBeeDisaster::startSwarmToAim});
}

void ClassIconBeeDisaster::stop() {
    ClassBaseIconDisaster::stop();
    NotificationCenter::getI().removeCallback(Egg::EGG_DIE,
                                              {this, &ClassIconBeeDisaster::eggHasDied});
}

void ClassIconBeeDisaster::removeEmptyUley(NotificationCenter::Arg sender) {
    auto* o = dynamic_cast<GameObject*>(sender);
    if (!o || o != curUley.get()) return;
    // Runs while curUley still refers to the hive; the reference is dropped further down.
    setDeactivate();
    isUleyCreated = false;
    if (ClassUley* hive = hiveOf(o)) hive->isLive = false;
    curUley.reset();
    NotificationCenter::getI().removeCallback(ClassUley::COUNT_BEE_0,
                                              {this, &ClassIconBeeDisaster::removeEmptyUley});
    // A hive that empties before a swarm was started closes the icon without finishing a disaster.
    if (isStarted) setDisasterOver();
}

void ClassIconBeeDisaster::destroy() {
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(ClassUley::COUNT_BEE_0, {this, &ClassIconBeeDisaster::removeEmptyUley});
    bus.removeCallback(Egg::EGG_DIE, {this, &ClassIconBeeDisaster::eggHasDied});
    bus.removeCallback(Egg::EGG_MOUSE_DOWN, {this, &ClassIconBeeDisaster::startSwarmToAim});
    ClassBaseIconDisaster::destroy();
}
