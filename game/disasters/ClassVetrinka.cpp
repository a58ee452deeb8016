/*
 * Drifts an object sideways with the shared wind value at a random speed chosen in start, holding
 * still while it or the level is paused.
 */
#include "game/disasters/ClassVetrinka.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/core/ClassLevelController.h"
#include "game/disasters/ClassIconController.h"

TD_COMPONENT(ClassVetrinka, ClassBaseGameObject) {}

void ClassVetrinka::start() {
    ClassBaseGameObject::start();
    speed = engine::Engine::current().random().range(kMinSpeed, kMaxSpeed);
}

void ClassVetrinka::update() {
    const ClassLevelController* lc = ClassLevelController::LevelController.get();
    if (!isPause && !(lc && lc->isPause)) {
        const float w = static_cast<float>(ClassIconController::coursVeter);
        engine::Vec3 p = gameObject()->localPosition();
        // Positive wind moves it left: speed 0.2 and wind 1 lower x by 0.2 per update.
        p.x -= speed * w;
        gameObject()->setLocalPosition(p);
        testOutScreen();
    }
    ClassBaseGameObject::update();
}
