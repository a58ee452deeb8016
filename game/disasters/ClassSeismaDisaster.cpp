/*
 * Turns a press on a ground piece into a quake of that piece. Activation listens for MOUSE_DOWN;
 * startSeisma swaps that listener for one on SEISMA_OVER once a suitable piece is pressed, and
 * overSeisma then deactivates the disaster. setDeactivate, stop and destroy drop both listeners,
 * so that none outlives the run.
 */
#include "game/disasters/ClassSeismaDisaster.h"

#include "engine/core/GameObject.h"
#include "game/disasters/ClassGround.h"
#include "game/disasters/ClassLandDisaster.h"

TD_COMPONENT(ClassSeismaDisaster, ClassBaseIconDisaster) {}

namespace {
constexpr const char* kNameEarthquake = "EARTHQUAKE";
using S = ClassSeismaDisaster;
} // namespace

void ClassSeismaDisaster::start() {
    ClassBaseIconDisaster::start();
    nameDisaster = kNameEarthquake;
}

void ClassSeismaDisaster::setActivate() {
    const bool was = isActivate;
    ClassBaseIconDisaster::setActivate();
    // The old state is read before the base call, which can change isActivate; listening starts
    // only on a change from inactive to active.
    if (was || !isActivate) return;
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(ClassGround::MOUSE_DOWN, {this, &S::startSeisma});
    bus.addCallback(ClassGround::MOUSE_DOWN, {this, &S::startSeisma});
}

void ClassSeismaDisaster::startSeisma(NotificationCenter::Arg sender) {
    auto* obj = dynamic_cast<engine::GameObject*>(sender);
    ClassGroundSeisma* g = obj ? obj->getComponent<ClassGroundSeisma>() : nullptr;
    // A press on a piece without ClassGroundSeisma returns before the listener is dropped, so a
    // later press can still start the quake.
    if (!g || isStarted || !isActivate) return;
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(ClassGround::MOUSE_DOWN, {this, &S::startSeisma});
    groundSeisma = engine::Ref<ClassGroundSeisma>(g);
    g->createSeisma();
    setStartDisaster(false, kTimeWork);
    bus.addCallback(ClassGroundSeisma::SEISMA_OVER, {this, &S::overSeisma});
}

void ClassSeismaDisaster::overSeisma(NotificationCenter::Arg) {
    NotificationCenter::getI().removeCallback(ClassGroundSeisma::SEISMA_OVER,
                                              {this, &S::overSeisma});
    if (isStarted) setDeactivate();
}

void ClassSeismaDisaster::setDeactivate() {
    if (isStarted) {
        // Dropped before the cancel, so that a SEISMA_OVER posted by the cancel cannot come back
        // through overSeisma into this method.
        NotificationCenter::getI().removeCallback(ClassGroundSeisma::SEISMA_OVER,
                                                  {this, &S::overSeisma});
        if (auto* g = groundSeisma.get(); g && g->isShaking()) g->cancelSeismaDisaster();
    }
    ClassBaseIconDisaster::setDeactivate();
    removeListeners();
}

void ClassSeismaDisaster::stop() {
    ClassBaseIconDisaster::stop();
    removeListeners();
    setDisasterOver();
}

void ClassSeismaDisaster::setDeactivateByStartedOtherDisaster(ClassBaseIconDisaster* started) {
    // The cast also matches classes derived from ClassLandDisaster; for other disasters the base
    // is not called.
    if (dynamic_cast<ClassLandDisaster*>(started))
        ClassBaseIconDisaster::setDeactivateByStartedOtherDisaster(started);
}

void ClassSeismaDisaster::destroy() {
    removeListeners();
    ClassBaseIconDisaster::destroy();
}

void ClassSeismaDisaster::removeListeners() {
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(ClassGroundSeisma::SEISMA_OVER, {this, &S::overSeisma});
    bus.removeCallback(ClassGround::MOUSE_DOWN, {this, &S::startSeisma});
}
