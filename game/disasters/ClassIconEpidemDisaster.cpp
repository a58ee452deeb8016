/*
 * Treats one infection as the whole disaster: while the icon is active, egg presses and releases
 * are passed on to the egg's EggEpidem, and EGG_EPIDEM_SELECTED then starts and finishes the icon
 * in one go. The three bus callbacks live from setActivate until the infection, a deactivation or
 * the icon's destruction, whichever comes first.
 */
#include "game/disasters/ClassIconEpidemDisaster.h"

#include "engine/core/GameObject.h"
#include "game/core/ClassLevelController.h"
#include "game/eggs/Egg.h"
#include "game/eggs/EggEpidem.h"
#include "game/services/ClassAchievements.h"

TD_COMPONENT(ClassIconEpidemDisaster, ClassBaseIconDisaster) {}

namespace {
// Null for a sender that is no game object or has no EggEpidem; the handlers then do nothing.
EggEpidem* eggOf(NotificationCenter::Arg sender) {
    auto* o = dynamic_cast<engine::GameObject*>(sender);
    return o ? o->getComponent<EggEpidem>() : nullptr;
}
} // namespace

void ClassIconEpidemDisaster::start() {
    ClassBaseIconDisaster::start();
    nameDisaster = "EPIDEMIC";
}

void ClassIconEpidemDisaster::setActivate() {
    const bool was = isActivate;
    ClassBaseIconDisaster::setActivate();
    // A repeated call, or an activation the base did not carry out, leaves the listeners as they
    // are.
    if (was || !isActivate) return;
    removeListeners(); // never twice
    auto& bus = NotificationCenter::getI();
    bus.addCallback(EggEpidem::EGG_EPIDEM_SELECTED,
                    {this, &ClassIconEpidemDisaster::eggEpidemSelected});
    bus.addCallback(Egg::EGG_MOUSE_DOWN, {this, &ClassIconEpidemDisaster::eggMouseDown});
    bus.addCallback(Egg::EGG_MOUSE_UP, {this, &ClassIconEpidemDisaster::eggMouseUp});
}

void ClassIconEpidemDisaster::eggMouseDown(NotificationCenter::Arg sender) {
    if (EggEpidem* egg = eggOf(sender)) egg->prepareEpidemDisaster();
}

// The release alone does not use the icon up; that waits for EGG_EPIDEM_SELECTED.
void ClassIconEpidemDisaster::eggMouseUp(NotificationCenter::Arg sender) {
    if (EggEpidem* egg = eggOf(sender)) egg->createAreaEpidemFromMouse();
}

void ClassIconEpidemDisaster::eggEpidemSelected(NotificationCenter::Arg) {
    setStartDisaster(false, kTimeWork);
    // Removed before the finish, so that a spent icon passes no further presses on to eggs.
    removeListeners();
    setDisasterOver();
}

void ClassIconEpidemDisaster::setStartDisaster(bool isStartTimer_, int timeWork_) {
    ClassBaseIconDisaster::setStartDisaster(isStartTimer_, timeWork_);
    ClassAchievements::MakeAchiByName(ClassAchievements::USE_EPIDEMIC);
    // The sound goes through the level controller because the icon itself is finished right after
    // this call; without a controller it is left out.
    if (ClassLevelController* lc = ClassLevelController::LevelController.get())
        lc->playSound(soundAction, kVolumeInfect);
}

void ClassIconEpidemDisaster::setDeactivate() {
    ClassBaseIconDisaster::setDeactivate();
    removeListeners();
}

// Also called with nothing registered, as on a first activation. Every callback added in
// setActivate needs its counterpart here.
void ClassIconEpidemDisaster::removeListeners() {
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(EggEpidem::EGG_EPIDEM_SELECTED,
                       {this, &ClassIconEpidemDisaster::eggEpidemSelected});
    bus.removeCallback(Egg::EGG_MOUSE_DOWN, {this, &ClassIconEpidemDisaster::eggMouseDown});
    bus.removeCallback(Egg::EGG_MOUSE_UP, {this, &ClassIconEpidemDisaster::eggMouseUp});
}

void ClassIconEpidemDisaster::destroy() {
    removeListeners();
    ClassBaseIconDisaster::destroy();
}
