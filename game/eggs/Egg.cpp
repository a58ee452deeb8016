#include "game/eggs/Egg.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "game/core/ClassLevelController.h"

TD_COMPONENT(Egg, EggEpidem) {}

std::vector<Egg*> Egg::ArrEggsObjClass;
int Egg::CountBrokenForAchi = 0;

void Egg::start() {
    EggEpidem::start();
    ArrEggsObjClass.push_back(this);
    isInRegistry_ = true;
    auto& bus = NotificationCenter::getI();
    bus.addCallback(ClassLevelController::EVENT_MOUSE_DOWN, {this, &Egg::mouseDown});
    bus.addCallback(ClassLevelController::EVENT_MOUSE_UP, {this, &Egg::mouseUp});
}

void Egg::removeIfIsLiveFalse() {
    // Reported once: the frame step repeats this until the object is gone.
    if (gameObject()->isDestroying()) return;
    isDied = true;
    engine().destroy(gameObject());
    AddCountBroken();
    NotificationCenter::getI().postNotification(EGG_DIE, gameObject());
}

void Egg::destroy() {
    if (isDestroyWas) return;
    isDied = true;
    auto& bus = NotificationCenter::getI();
    bus.removeCallback(ClassLevelController::EVENT_MOUSE_DOWN, {this, &Egg::mouseDown});
    bus.removeCallback(ClassLevelController::EVENT_MOUSE_UP, {this, &Egg::mouseUp});
    isStartDie = true;
    if (isInRegistry_) {
        std::erase(ArrEggsObjClass, this);
        isInRegistry_ = false;
    }
    EggEpidem::destroy();
}

void Egg::measureMouse(bool isUp) {
    if (isStartDie && !isEpidemAction) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vec3 p = cam->screenToWorldPoint(engine::Vec3(engine::Input::mousePosition(), 0));
    engine::Vec3 me = gameObject()->position();
    distMouse = engine::Vec2::distance(p.xy(), me.xy());
    if (distMouse < 0.9f) {
        isMouseEvent = true;
    } else if (isUp) {
        isMouseEvent = false;
        // TODO(eggs): removeAreaDist() once the epidemic preview exists.
    }
}

void Egg::mouseDown(NotificationCenter::Arg) {
    measureMouse(false);
}

void Egg::mouseUp(NotificationCenter::Arg) {
    measureMouse(true);
}

void Egg::setMouseDownReal() {
    if (isStartDie && !isEpidemAction) return;
    isMousePress = true;
    NotificationCenter::getI().postNotification(EGG_MOUSE_DOWN, gameObject());
}

void Egg::setMouseUpReal() {
    if (!isMousePress) return;
    isMousePress = false;
    NotificationCenter::getI().postNotification(EGG_MOUSE_UP, gameObject());
}

void Egg::TestMouseNeast(bool isWasDown) {
    // Copy: a listener of the egg events may remove eggs.
    std::vector<engine::Ref<engine::Component>> eggs(ArrEggsObjClass.begin(),
                                                     ArrEggsObjClass.end());
    Egg* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    for (auto& r : eggs) {
        auto* e = static_cast<Egg*>(r.get());
        if (!e || !e->isMouseEvent) continue;
        e->isMouseEvent = false;
        if (e->distMouse < bestDist) {
            bestDist = e->distMouse;
            best = e;
        }
    }
    engine::Ref<engine::Component> bestRef(best);
    if (isWasDown) {
        if (best) best->setMouseDownReal();
        return;
    }
    if (auto* b = static_cast<Egg*>(bestRef.get())) b->setMouseUpReal();
    for (auto& r : eggs)
        if (auto* e = static_cast<Egg*>(r.get())) {
            e->isMouseEvent = false;
            e->isMousePress = false;
        }
}

void Egg::StartSmehToAll() {
    for (auto* e : std::vector<Egg*>(ArrEggsObjClass))
        if (!e->isStartDie) e->playAnim("eggAnimSmeh");
}

int Egg::GetCountBroken() {
    return engine::prefs().getInt(COUNT_BROKEN_EGGS, 0);
}

void Egg::AddCountBroken() {
    engine::prefs().setInt(COUNT_BROKEN_EGGS, GetCountBroken() + 1);
    ++CountBrokenForAchi;
}
