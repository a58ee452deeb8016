#include "game/disasters/ClassFireDisasterIcon.h"

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/core/ClassLevelController.h"
#include "game/menus/ClassBaseButton.h"

TD_COMPONENT(ClassFireDisasterIcon, ClassBaseIconDisaster) {
    f.field("flyingFire", &ClassFireDisasterIcon::flyingFire);
}

namespace {
constexpr const char* kNameFire = "FIRE";
} // namespace

void ClassFireDisasterIcon::start() {
    ClassBaseIconDisaster::start();
    nameDisaster = kNameFire;
}

void ClassFireDisasterIcon::setActivate() {
    const bool was = isActivate;
    ClassBaseIconDisaster::setActivate();
    if (was || !isActivate) return;
    // Armed on the release, so the press that selected the icon does not also launch.
    NotificationCenter::getI().addCallback(
        ClassLevelController::EVENT_MOUSE_UP,
        {this, &ClassFireDisasterIcon::startListenerMouseDownToStartDisaster});
}

void ClassFireDisasterIcon::startListenerMouseDownToStartDisaster(NotificationCenter::Arg) {
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(ClassLevelController::EVENT_MOUSE_UP,
                       {this, &ClassFireDisasterIcon::startListenerMouseDownToStartDisaster});
    // Once: a second selection must not hear each press twice.
    bus.removeCallback(ClassLevelController::EVENT_MOUSE_DOWN,
                       {this, &ClassFireDisasterIcon::waitAfterMouseDownToStart});
    bus.addCallback(ClassLevelController::EVENT_MOUSE_DOWN,
                    {this, &ClassFireDisasterIcon::waitAfterMouseDownToStart});
}

void ClassFireDisasterIcon::waitAfterMouseDownToStart(NotificationCenter::Arg) {
    startRoutine(mouseDownToStart());
}

engine::Routine ClassFireDisasterIcon::mouseDownToStart() {
    // The icons have had the press by then: a press on this icon has unselected it.
    co_await engine::wait::fixedStep();
    // A press held on a button of the interface (pause, restart) launches nothing.
    if (isPause || !isActivate || isStarted || ClassBaseButton::IsMouseDown) co_return;
    const std::optional<engine::Vec3> p = engine::Input::pointerWorld();
    if (!p) co_return;
    if (p->y <= worldScreenSize.y - kBarBand) startFire(p->xy());
}

void ClassFireDisasterIcon::startFire(engine::Vec2 pos) {
    engine::instantiate(flyingFire, engine::Vec3(pos.x, worldScreenSize.y * kStartHeight, 0), 0);
    removeListeners();
    setStartDisaster(false, kTimeWork);
    stop();
}

void ClassFireDisasterIcon::stop() {
    ClassBaseIconDisaster::stop();
    removeListeners();
    // The fire's action is over at the launch; the meteor falls and burns on its own.
    setDisasterOver();
}

void ClassFireDisasterIcon::removeListeners() {
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(ClassLevelController::EVENT_MOUSE_DOWN,
                       {this, &ClassFireDisasterIcon::waitAfterMouseDownToStart});
    bus.removeCallback(ClassLevelController::EVENT_MOUSE_UP,
                       {this, &ClassFireDisasterIcon::startListenerMouseDownToStartDisaster});
}

void ClassFireDisasterIcon::destroy() {
    removeListeners();
    ClassBaseIconDisaster::destroy();
}
