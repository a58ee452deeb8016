/*
 * Moves a hive from its starting place to a rest height and passes orders on to its bees. start
 * copies the tuning to the child bees and lists them, then launches the slide; the fly orders go
 * through that list, while the report of an empty hive counts the object's children.
 */
#include "game/disasters/ClassUley.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/disasters/ClassBee.h"

TD_COMPONENT(ClassUley, ClassBaseGameObject) {
    f.field("otskokBee", &ClassUley::otskokBee);
    f.field("k_Forse", &ClassUley::k_Forse);
    f.field("timeLiveInWater", &ClassUley::timeLiveInWater);
}

using engine::Vec3;

void ClassUley::start() {
    ClassBaseGameObject::start();
    idd = ++NextIdd;
    for (engine::GameObject* c : gameObject()->children()) {
        auto* bee = c->getComponent<ClassBee>();
        if (!bee) continue;
        bee->otskok = otskokBee;
        bee->k_Forse = k_Forse;
        bee->timeLiveInWater = timeLiveInWater;
        // The list is filled only here: a bee that later leaves the hive's children still gets
        // orders, and one added later gets none.
        arrBees.emplace_back(bee);
    }
    velocityUley = Vec3(0, kStartSpeed, 0);
    posEndUley = Vec3(0, kEndHeight * worldScreenSize.y, 0);
    startRoutine(slide());
}

engine::Routine ClassUley::slide() {
    // velocityUley is both the smoothing's state and the loop's condition: the start speed of 5
    // lets the loop begin, and the zero set on arrival ends it.
    while (velocityUley.x != 0 || velocityUley.y != 0) {
        const float dt = engine().time().deltaTime;
        Vec3 p = gameObject()->position();
        p.x = SmoothDamp(p.x, posEndUley.x, velocityUley.x, kSmoothTime, dt);
        p.y = SmoothDamp(p.y, posEndUley.y, velocityUley.y, kSmoothTime, dt);
        // The smoothing only nears its end: close enough, the hive is there and stops.
        if (std::abs(p.x - posEndUley.x) < kSlideDone &&
            std::abs(p.y - posEndUley.y) < kSlideDone && std::abs(velocityUley.x) < kSlideDone &&
            std::abs(velocityUley.y) < kSlideDone) {
            p = Vec3(posEndUley.x, posEndUley.y, p.z);
            velocityUley = Vec3(0, 0, 0);
        }
        gameObject()->setPosition(p);
        co_await engine::wait::seconds(kSlideWait);
    }
}

void ClassUley::fixedUpdate() {
    if (gameObject()->childCount() == 0)
        NotificationCenter::getI().postNotification(COUNT_BEE_0, gameObject());
}

void ClassUley::startBeesFlyToAim(engine::GameObject* aim) {
    for (auto& b : arrBees)
        if (auto* bee = b.get()) bee->startFlyToAim(aim);
}

void ClassUley::startBeesFlyToHome() {
    // Bees destroyed meanwhile stay in the list as null references and are skipped.
    for (auto& b : arrBees)
        if (auto* bee = b.get()) bee->startFlyToHome();
}

void ClassUley::destroy() {
    arrBees.clear();
    ClassBaseGameObject::destroy();
}
