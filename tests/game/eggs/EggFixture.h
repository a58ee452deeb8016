/*
 * Gives each egg test its own engine and clears the static state that the game code would carry
 * from one test to the next. Tests build an egg with egg(), act on it directly or through a
 * made-up contact, and move time on with steps(). Results are read from the egg, from the deaths
 * gathered by DeathLog and from the stored count of broken eggs.
 */
#pragma once
// A headless engine with physics, in-memory saved data, one physics step per frame, and an
// egg that records every mood asked of it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/store/Prefs.h"
#include "game/core/NotificationCenter.h"
#include "game/disasters/ClassIconController.h"
#include "game/disasters/ClassWaterDisaster.h"
#include "game/eggs/Egg.h"

// Keeps the moods asked for, including those the pain pause turns down.
class SpyEgg : public Egg {
public:
    std::vector<std::string> asked;
    // Logged before the base class decides, so `asked` counts requests; nameAnimPlaing tells which
    // one took hold.
    void playAnim(std::string_view nameAnim, int pauseRepeate) override {
        asked.emplace_back(nameAnim);
        Egg::playAnim(nameAnim, pauseRepeate);
    }
    int askedCount(std::string_view name) const {
        return static_cast<int>(std::count(asked.begin(), asked.end(), name));
    }
};

// Counts the eggs reported dead.
class DeathLog : public engine::Component {
public:
    // Used for counting only: an egg may be removed soon after its report, leaving its pointer
    // stale.
    std::vector<engine::GameObject*> died;
    void listen() { NotificationCenter::getI().addCallback(Egg::EGG_DIE, {this, &DeathLog::dead}); }
    void dead(NotificationCenter::Arg a) { died.push_back(static_cast<engine::GameObject*>(a)); }
};

struct EggFixture : ::testing::Test {
    engine::Engine eng;
    // Declared after `eng`, which must exist before its physics can be fetched.
    engine::Physics2D& phys = engine::Physics2D::of(eng);
    DeathLog* deaths = nullptr;

    EggFixture() {
        NotificationCenter::getI().clearCallbacks();
        engine::Prefs::install(eng, engine::Prefs::openInMemory());
        ClassEggAnimation::ClearStaticVar();
        // Set after ClearStaticVar, so that false stands whatever the clearing leaves.
        ClassEggAnimation::IsStartFirstAnim = false;
        deaths = eng.createObject("deaths")->addComponent<DeathLog>();
        deaths->listen();
    }
    ~EggFixture() override {
        // This body runs before `eng` is destroyed, so the callback into DeathLog is dropped while
        // that component still exists.
        NotificationCenter::getI().clearCallbacks();
        ClassWaterDisaster::IsWaterInAction = false;
        ClassWaterDisaster::curUpYWater = ClassWaterDisaster::kNoWater;
        ClassIconController::coursVeter = 0;
    }

    // Frames exactly one fixed step long, which lets tests count physics steps as frames.
    void steps(int n) { eng.runFrames(n, eng.time().fixedDeltaTime); }

    // A bare egg floating without gravity, past its 20 grace steps unless asked otherwise.
    SpyEgg* egg(engine::Vec2 at = {}, int graceSteps = 20) {
        auto* o = eng.createObject("egg");
        o->setTag("egg");
        o->setPosition(engine::Vec3(at));
        o->addComponent<engine::CircleCollider2D>()->radius = 0.4f;
        o->addComponent<engine::Rigidbody2D>()->gravityScale = 0;
        auto* e = o->addComponent<SpyEgg>();
        steps(graceSteps);
        return e;
    }
    engine::GameObject* thing(const char* tag) {
        auto* o = eng.createObject(tag);
        o->setTag(tag);
        return o;
    }
    // Only the other object and the relative velocity are filled in; the remaining fields keep
    // their defaults.
    static engine::Collision contactWith(engine::GameObject* other, engine::Vec2 relativeVelocity) {
        engine::Collision c;
        c.gameObject = other;
        c.relativeVelocity = relativeVelocity;
        return c;
    }
    int broken() const { return engine::prefs().getInt(Egg::COUNT_BROKEN_EGGS, 0); }
};
