/*
 * Keeps an infection zone centred on its egg and tells each egg whose collider stays inside that
 * it is there. Once the owner is gone the zone stops following and fades out.
 */
#include "game/disasters/ClassEpidemArea.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/eggs/Egg.h"

TD_COMPONENT(ClassEpidemArea, ClassBaseGameObject) {
    f.field("isStartHide", &ClassEpidemArea::isStartHide);
}

namespace {
constexpr float kHideStep = 0.05f;
}

void ClassEpidemArea::update() {
    ClassBaseGameObject::update();
    if (isStartHide) return;
    EggEpidem* egg = eggParentObjectClass.get();
    if (!egg) {
        startHide();
        return;
    }
    const engine::Vec3 c = egg->visualCentre();
    gameObject()->setPosition({c.x, c.y, 0});
}

void ClassEpidemArea::onTriggerStay(engine::Collider& other) {
    // An egg's colliders may sit on its children: the egg is the nearest one above.
    if (Egg* egg = other.gameObject()->getComponentInParent<Egg>()) egg->setInEpidemArea(&other);
}

// The flag makes hiding a one-time step and also stops update() from moving the area during the
// fade.
void ClassEpidemArea::startHide() {
    if (isStartHide) return;
    isStartHide = true;
    startAlphaTo0(true, kHideStep);
}
