#pragma once
// A headless engine with a physics world, one physics step per frame, and makers for bodies
// carrying the world's components.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/ClassLevelController.h"
#include "game/disasters/ClassIconController.h"
#include "game/world/ClassDestroyObjects.h"

struct WorldFixture : ::testing::Test {
    engine::Engine eng;
    engine::Physics2D& phys = engine::Physics2D::of(eng);

    void TearDown() override {
        ClassLevelController::LevelController = nullptr;
        ClassDynamicObjects::MaxSpeed = 0;
        ClassIconController::coursVeter = 0;
    }

    // One physics step per frame.
    void steps(int n) { eng.runFrames(n, eng.time().fixedDeltaTime); }

    // A body of `type` (0 dynamic, 1 kinematic, 2 static) with a unit box and component T.
    template <class T>
    T* body(const char* name, engine::Vec2 at = {}, int type = 0, float gravityScale = 0) {
        auto* o = eng.createObject(name);
        o->setPosition(engine::Vec3(at));
        o->addComponent<engine::BoxCollider2D>();
        auto* rb = o->addComponent<engine::Rigidbody2D>();
        rb->bodyType = type;
        rb->gravityScale = gravityScale;
        return o->addComponent<T>();
    }

    // A level controller that is never started, for its bounds and settings.
    ClassLevelController* controller(float outX = 100, float outY = 100) {
        auto* o = eng.createObject("controller");
        o->setActive(false);
        auto* lc = o->addComponent<ClassLevelController>();
        lc->outScreenX = outX;
        lc->outScreenY = outY;
        ClassLevelController::LevelController = lc;
        return lc;
    }

    // A contact as the physics world reports it at its beginning.
    static engine::Collision contactWith(engine::GameObject* other, engine::Vec2 relativeVelocity) {
        engine::Collision c;
        c.gameObject = other;
        c.relativeVelocity = relativeVelocity;
        return c;
    }
};
