#include "game/disasters/ClassWindDisaster.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/core/ClassLevelController.h"
#include "game/disasters/ClassIconController.h"
#include "game/services/ClassAchievements.h"
#include "game/world/ClassDynamicObjects.h"

using engine::Vec3;

TD_COMPONENT(ClassWindDisaster, ClassBaseIconDisaster) {
    f.field("strelkaWind", &ClassWindDisaster::strelkaWind);
    f.field("objVetrinka", &ClassWindDisaster::objVetrinka);
    f.field("timerAction", &ClassWindDisaster::timerAction);
}
TD_COMPONENT(ClassStrelkaWind, ClassBaseGameObject) {}
TD_COMPONENT(ClassVeter, engine::Component) {}

namespace {
constexpr const char* kNameWind = "WIND";

Vec3 pointerWorld() {
    return engine::Input::pointerWorld().value_or(Vec3());
}
} // namespace

void ClassWindDisaster::start() {
    ClassBaseIconDisaster::start();
    // Set after the base start, so that nothing done there can overwrite them.
    isWithTimer = true;
    volumeAction = kVolumeAction;
    nameDisaster = kNameWind;
}

void ClassWindDisaster::update() {
    ClassBaseIconDisaster::update();
    const ClassLevelController* lc = ClassLevelController::LevelController.get();
    if (!isStarted || (lc && lc->isPause) || objVetrinka.empty()) return;
    // The counter passes zero before a streak appears: set to 3, it gives 2, 1, 0 on three skipped
    // frames and -1 on the fourth, which spawns. A pause freezes it, because the check above
    // returns first.
    if (--pauseCreateVetrinka >= 0) return;
    pauseCreateVetrinka = kVetrinkaPause;
    const float top = worldScreenSize.y;
    // The course is 1 or -1 and also picks the edge. A press on the right stores -1, so streaks
    // appear at the left edge and their x scale becomes +1.5.
    const float w = static_cast<float>(ClassIconController::coursVeter);
    const float y = engine::Engine::current().random().range(-top, top);
    engine::GameObject* v = engine::instantiate(
        objVetrinka, Vec3(worldScreenSize.x * w, y, gameObject()->position().z), 0);
    if (!v) return;
    const Vec3 s = v->localScale();
    v->setLocalScale(Vec3(-w * kVetrinkaScale, kVetrinkaScale * s.y, kVetrinkaScale * s.z));
}

void ClassWindDisaster::setActivate() {
    const bool was = isActivate;
    ClassBaseIconDisaster::setActivate();
    // The base class decides whether the icon really becomes active. Comparing before and after
    // lets only a true change through, so a repeated call adds no second pair of arrows.
    if (was || !isActivate) return;
    const float right = worldScreenSize.x;
    if (!strelkaWind.empty()) {
        clonLeftStrelka = engine::instantiate(strelkaWind, Vec3(-kArrowX * right, 0, 0), 0);
        clonRightStrelka = engine::instantiate(strelkaWind, Vec3(kArrowX * right, 0, 0), 0);
        if (auto* r = clonRightStrelka.get()) r->setLocalScale(Vec3(-1, 1, 0));
    }
    // Presses are not listened for yet: one made before the next release cannot start the wind.
    NotificationCenter::getI().addCallback(
        ClassLevelController::EVENT_MOUSE_UP,
        {this, &ClassWindDisaster::startListenerMouseDownToStartDisaster});
}

void ClassWindDisaster::startListenerMouseDownToStartDisaster(NotificationCenter::Arg) {
    auto& bus = NotificationCenter::getI();
    // The release is needed once, so it unhooks itself. Removing the press callback before adding
    // it keeps a single registration.
    bus.removeCallback(ClassLevelController::EVENT_MOUSE_UP,
                       {this, &ClassWindDisaster::startListenerMouseDownToStartDisaster});
    bus.removeCallback(ClassLevelController::EVENT_MOUSE_DOWN,
                       {this, &ClassWindDisaster::mouseDownToStart});
    bus.addCallback(ClassLevelController::EVENT_MOUSE_DOWN,
                    {this, &ClassWindDisaster::mouseDownToStart});
}

void ClassWindDisaster::mouseDownToStart(NotificationCenter::Arg) {
    if (isPause || !isActivate || isStarted) return;
    const Vec3 p = pointerWorld();
    // With a top of 10, presses from -5 to 5 count. One outside the band leaves the listeners in
    // place, so the player can aim again.
    if (std::abs(p.y) > kAimBand * worldScreenSize.y) return;
    ClassIconController::coursVeter = p.x > 0 ? -1 : 1;
    startVeter();
}

void ClassWindDisaster::startVeter() {
    // The listeners go first, so that no further press can aim this wind while it starts.
    removeListeners();
    destroyArrows();
    setStartDisaster(isWithTimer, timerAction);
    ClassDynamicObjects::StartOrStopVeterAll(true);
}

void ClassWindDisaster::setStartDisaster(bool isStartTimer_, int timeWork_) {
    ClassBaseIconDisaster::setStartDisaster(isStartTimer_, timeWork_);
    ClassAchievements::MakeAchiByName(ClassAchievements::USE_WIND);
}

void ClassWindDisaster::setDeactivateByStartedOtherDisaster(ClassBaseIconDisaster* started) {
    // Only a new wind replaces this one; hail, flood and the rest blow on with it.
    if (started == this || !dynamic_cast<ClassWindDisaster*>(started)) return;
    // Raised before the base handler runs, so that a setDeactivate reached from there already
    // finds it.
    isWasRunOtherWind = true;
    ClassBaseIconDisaster::setDeactivateByStartedOtherDisaster(started);
}

void ClassWindDisaster::setDeactivate() {
    ClassBaseIconDisaster::setDeactivate();
    removeListeners();
    // The flag serves one deactivation. Left up, it would keep the bodies blowing after this
    // wind's next ordinary end.
    if (isWasRunOtherWind)
        isWasRunOtherWind = false; // the new wind owns the bodies' wind now
    else
        ClassDynamicObjects::StartOrStopVeterAll(false);
    destroyArrows();
}

void ClassWindDisaster::stop() {
    ClassBaseIconDisaster::stop();
    removeListeners();
    setDisasterOver();
}

// A wind that was selected but not started also leaves here, without the base class's ending.
void ClassWindDisaster::setDisasterOver() {
    // The countdown's end stops the wind and then ends it again: it is over once.
    if (!isStarted) return;
    ClassBaseIconDisaster::setDisasterOver();
}

void ClassWindDisaster::destroy() {
    removeListeners();
    destroyArrows();
    ClassBaseIconDisaster::destroy();
}

// Takes away both callbacks whichever is registered, so callers need not know how far the aiming
// got.
void ClassWindDisaster::removeListeners() {
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(ClassLevelController::EVENT_MOUSE_DOWN,
                       {this, &ClassWindDisaster::mouseDownToStart});
    bus.removeCallback(ClassLevelController::EVENT_MOUSE_UP,
                       {this, &ClassWindDisaster::startListenerMouseDownToStartDisaster});
}

void ClassWindDisaster::destroyArrows() {
    auto& eng = engine::Engine::current();
    if (auto* l = clonLeftStrelka.get()) eng.destroy(l);
    if (auto* r = clonRightStrelka.get()) eng.destroy(r);
    // Cleared references make a second call do nothing, as when the wind starts and is later
    // deactivated.
    clonLeftStrelka = {};
    clonRightStrelka = {};
}

void ClassVeter::onMouseDown() {
    const Vec3 p = pointerWorld();
    engine::log::info("wind: pointer down at ({}, {})", p.x, p.y);
}

void ClassVeter::onMouseUp() {
    const Vec3 p = pointerWorld();
    engine::log::info("wind: pointer up at ({}, {})", p.x, p.y);
}
