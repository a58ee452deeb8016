/*
 * Drives a flood through a chain of mouse and water messages. Activation shows the line and waits
 * for a release, the release arms the press listener, and a press that leaves the icon active
 * creates the water. WATER_MAX then closes the icon while the water remains, and WATER_OVER
 * finishes the disaster. isStartWater is set from the creation of the water until WATER_OVER, so
 * it outlasts the icon's active phase and keeps a second flood from starting meanwhile.
 */
#include "game/disasters/ClassIconWaterDisaster.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/ClassLevelController.h"
#include "game/disasters/ClassWaterDisaster.h"
#include "game/services/ClassAchievements.h"
#include "game/text_sound/Sound.h"

using engine::Vec3;

TD_COMPONENT(ClassIconWaterDisaster, ClassBaseIconDisaster) {
    f.field("waterLine", &ClassIconWaterDisaster::waterLine);
    f.field("water", &ClassIconWaterDisaster::water);
}

namespace {
constexpr const char* kNameFlood = "FLOOD";
using W = ClassIconWaterDisaster;
} // namespace

void ClassIconWaterDisaster::start() {
    ClassBaseIconDisaster::start();
    isLoopSoundAction = true;
    nameDisaster = kNameFlood;
}

void ClassIconWaterDisaster::setActivate() {
    const bool was = isActivate;
    ClassBaseIconDisaster::setActivate();
    if (was || !isActivate) return;
    // Clears a line left from an earlier selection. With an empty template there is no line, but
    // the icon still arms.
    destroyWaterLine();
    if (!waterLine.empty()) cloneWaterLine = engine::instantiate(waterLine, Vec3(0, 0, 0), 0);
    // Waiting for the release first keeps the press that selected the icon from being taken as the
    // one that lets the water in.
    NotificationCenter::getI().addCallback(ClassLevelController::EVENT_MOUSE_UP,
                                           {this, &W::startListenerMouseDownToStartDisaster});
}

void ClassIconWaterDisaster::startListenerMouseDownToStartDisaster(NotificationCenter::Arg) {
    auto& bus = NotificationCenter::getI();
    // Swaps one listener for the other: the release has done its work, and later releases must not
    // arm the icon again.
    bus.removeCallback(ClassLevelController::EVENT_MOUSE_UP,
                       {this, &W::startListenerMouseDownToStartDisaster});
    bus.removeCallback(ClassLevelController::EVENT_MOUSE_DOWN, {this, &W::mouseDownToStart});
    bus.addCallback(ClassLevelController::EVENT_MOUSE_DOWN, {this, &W::mouseDownToStart});
}

void ClassIconWaterDisaster::mouseDownToStart(NotificationCenter::Arg) {
    // Checked here and again after the wait, since the state can change in between. Two presses
    // within one step start two waits; the first sets isStartWater and the second then does
    // nothing.
    if (isPause || !isActivate || isStartWater) return;
    startRoutine(waitTestIsClickOnIcon());
}

engine::Routine ClassIconWaterDisaster::waitTestIsClickOnIcon() {
    // The icons have had the press by then: a press on this icon has unselected it.
    co_await engine::wait::fixedStep();
    if (isActivate && !isStartWater) startWater();
}

void ClassIconWaterDisaster::startWater() {
    setStartDisaster(false, kTimeWork);
    destroyWaterLine();
    if (!water.empty()) cloneWater = engine::instantiate(water, Vec3(0, 0, 0), 0);
    isStartWater = true;
    auto& bus = NotificationCenter::getI();
    // Takes away the mouse callbacks, so further presses no longer reach this icon while the flood
    // runs.
    removeListeners();
    bus.addCallback(ClassWaterDisaster::WATER_OVER, {this, &W::waterHasOver});
    bus.addCallback(ClassWaterDisaster::WATER_MAX, {this, &W::waterHasMax});
}

void ClassIconWaterDisaster::setStartDisaster(bool isStartTimer_, int timeWork_) {
    ClassBaseIconDisaster::setStartDisaster(isStartTimer_, timeWork_);
    ClassAchievements::MakeAchiByName(ClassAchievements::USE_FLOOD);
}

void ClassIconWaterDisaster::waterHasMax(NotificationCenter::Arg) {
    NotificationCenter::getI().removeCallback(ClassWaterDisaster::WATER_MAX,
                                              {this, &W::waterHasMax});
    // WATER_OVER stays registered through this call; it is what finishes the disaster once the
    // water has gone.
    setDeactivate();
    // The water still drains: its sound goes on while it does.
    Sound::Play(audioSours.get(), soundAction, volumeAction, isLoopSoundSelect, false, true);
}

void ClassIconWaterDisaster::waterHasOver(NotificationCenter::Arg) {
    NotificationCenter::getI().removeCallback(ClassWaterDisaster::WATER_OVER,
                                              {this, &W::waterHasOver});
    isStartWater = false;
    // The message goes to all objects tagged as eggs, without asking which of them the water
    // reached, and before the disaster is closed.
    for (engine::GameObject* egg : engine::Engine::current().findAllWithTag("egg"))
        egg->sendMessage("stopActionWater");
    setDisasterOver();
}

void ClassIconWaterDisaster::setDeactivate() {
    ClassBaseIconDisaster::setDeactivate();
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(ClassWaterDisaster::WATER_MAX, {this, &W::waterHasMax});
    removeListeners();
    destroyWaterLine();
}

// The water is turned downwards rather than destroyed, so a stopped flood still ends through
// WATER_OVER and waterHasOver.
void ClassIconWaterDisaster::stop() {
    ClassBaseIconDisaster::stop();
    if (auto* w = cloneWater.get())
        if (auto* wd = w->getComponent<ClassWaterDisaster>()) wd->setCoursDown();
    removeListeners();
}

void ClassIconWaterDisaster::destroy() {
    // Here the water is destroyed outright. Its callbacks go first, so that nothing it posts on
    // the way out reaches an icon that is being torn down.
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(ClassWaterDisaster::WATER_MAX, {this, &W::waterHasMax});
    bus.removeCallback(ClassWaterDisaster::WATER_OVER, {this, &W::waterHasOver});
    removeListeners();
    if (auto* w = cloneWater.get()) engine::Engine::current().destroy(w);
    destroyWaterLine();
    ClassBaseIconDisaster::destroy();
}

// Covers the mouse callbacks alone. The water callbacks are removed separately, because
// setDeactivate must leave WATER_OVER in place.
void ClassIconWaterDisaster::removeListeners() {
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(ClassLevelController::EVENT_MOUSE_DOWN, {this, &W::mouseDownToStart});
    bus.removeCallback(ClassLevelController::EVENT_MOUSE_UP,
                       {this, &W::startListenerMouseDownToStartDisaster});
}

void ClassIconWaterDisaster::destroyWaterLine() {
    if (auto* l = cloneWaterLine.get()) engine::Engine::current().destroy(l);
    // Emptying the reference makes a second call do nothing.
    cloneWaterLine = {};
}
