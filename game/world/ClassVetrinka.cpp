/*
 * Slides an object sideways at a random speed chosen in start(), in the direction coursVeter
 * gives. While the object or the level is paused, the whole update is skipped, the off-screen test
 * included.
 */
#include "game/world/ClassVetrinka.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/core/ClassLevelController.h"
#include "game/disasters/ClassIconController.h"

TD_COMPONENT(ClassVetrinka, ClassBaseGameObject) {
    f.field("speed", &ClassVetrinka::speed);
}

namespace {
constexpr float kSpeedMin = 0.15f;
constexpr float kSpeedMax = 0.25f;
} // namespace

void ClassVetrinka::start() {
    ClassBaseGameObject::start();
    speed = engine().random().range(kSpeedMin, kSpeedMax);
}

void ClassVetrinka::update() {
    auto* lc = ClassLevelController::LevelController.get();
    if (isPause || (lc && lc->isPause)) return;
    engine::Vec3 p = gameObject()->position();
    // With speed 0.2 and coursVeter 1, x falls by 0.2 per update; -1 moves it right.
    p.x -= speed * static_cast<float>(ClassIconController::coursVeter);
    gameObject()->setPosition(p);
    testOutScreen();
    ClassBaseGameObject::update();
}
