/*
 * Gives each fragment a limited life: it is set up in start, counts down in update and then fades,
 * taking its parent and so the whole set with it. Static counters shared by all fragments
 * alternate the spin direction and rotate the push direction, so neighbours fly apart differently.
 * The level controller decides whether fragments collide and scales their life and fade; glass and
 * egg fragments also push themselves once their start has run.
 */
#include "game/world/ClassOskolok.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ClassLevelController.h"

using engine::Vec2;

int ClassOskolok::GeneralCoursRotate = 1;
int ClassOskolok::U = 0;

TD_COMPONENT(ClassOskolok, ClassDynamicObjects) {
    f.field("timeLive", &ClassOskolok::timeLive);
    f.field("fadeOut", &ClassOskolok::fadeOut);
    f.field("coursRotate", &ClassOskolok::coursRotate);
    f.field("speedRotate", &ClassOskolok::speedRotate);
    f.field("isConnected", &ClassOskolok::isConnected);
}
TD_COMPONENT(ClassOskolokMaslo, ClassOskolok) {}
TD_COMPONENT(ClassOskolokStekl, ClassOskolok) {}
TD_COMPONENT(ClassEggOsk, ClassOskolok) {}

void ClassOskolok::start() {
    ClassDynamicObjects::start();
    if (auto* b = body.get()) b->angularDrag = 1;
    // Successive fragments get 1, -1, 1 and so on.
    coursRotate = GeneralCoursRotate;
    GeneralCoursRotate = -GeneralCoursRotate;
    speedRotate = static_cast<float>(engine().random().range(4, 14));
    auto* lc = ClassLevelController::LevelController.get();
    isConnected = lc ? lc->isOskolokConnected : true;
    // A loose fragment falls through everything and only spins.
    for (auto* c : gameObject()->getComponents<engine::Collider>())
        c->setEnabled(isConnected);
}

// The larger bound comes first in the parameters, yet the roll below takes the smaller one first.
void ClassOskolok::addImpuls(float maxZnach, float minZnach, float angular) {
    engine::Random& rnd = engine().random();
    if (auto* b = body.get()) {
        b->wakeUp();
        b->addTorque(rnd.range(1, 9) < 6 ? angular : -angular, engine::ForceMode2D::Force);
        static constexpr Vec2 kDirections[] = {{-1, 0}, {0, 1}, {1, 0}};
        // The double remainder keeps the index within 0 to 2 even for a negative U: -1 gives 2.
        // Successive pushes go left, up and right.
        const Vec2 dir = kDirections[((U % 3) + 3) % 3];
        U = (U + 1) % 3;
        b->addForce(dir * rnd.range(minZnach, maxZnach) * b->mass, engine::ForceMode2D::Impulse);
    }
    float kTime = 1, kFade = 1;
    if (auto* lc = ClassLevelController::LevelController.get()) {
        kTime = lc->k_timeLiveOskolok;
        kFade = lc->k_FadeOutOskolok;
    }
    // Halves round to even.
    timeLive = static_cast<int>(std::nearbyint(static_cast<float>(timeLive) * kTime));
    // A larger fadeOut means fewer steps from opaque to clear, so a factor above 1 shortens the
    // fade.
    fadeOut *= kFade;
}

void ClassOskolok::update() {
    ClassDynamicObjects::update();
    if (!isConnected && !isPause) {
        engine::GameObject* o = gameObject();
        o->setRotation(o->rotation() + speedRotate * static_cast<float>(coursRotate));
    }
    // The test for exactly 0 starts the fade a single time while the count runs on below it;
    // timeLive has to be at least 1 beforehand for the fade to begin.
    if (--timeLive == 0) startRoutine(fade());
}

engine::Routine ClassOskolok::fade() {
    // Running one step below zero lets the clamp draw a fully clear frame: with fadeOut 0.4 the
    // alphas are 1, 0.6, 0.2 and 0. fadeOut must be positive or the loop would not end.
    for (float alpha = 1; alpha >= -fadeOut; alpha -= fadeOut) {
        if (auto* r = render.get()) r->color.a = alpha < 0 ? 0 : alpha;
        co_await engine::wait::fixedStep();
    }
    isLive = false;
    // The set goes as one: the placed template with every fragment in it.
    if (engine::GameObject* p = gameObject()->parent()) engine().destroy(p);
}

void ClassOskolokStekl::start() {
    ClassOskolok::start();
    // Comes after the base start, because the push needs the body and the level's scaling is
    // applied to timeLive here. The impulse is rolled between 3.5 and 6 per unit of mass.
    addImpuls(6, 3.5f, 0.2f);
}

void ClassEggOsk::start() {
    ClassOskolok::start();
    addImpuls(5, 3, 0.2f);
}
