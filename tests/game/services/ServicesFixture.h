/*
 * Gives each test its own engine, store and local game and video services, so tests start alike.
 * State kept outside the engine is reset in the constructor, since it would carry over from the
 * test before; passing `fail` sets both services to fail.
 */
#pragma once
// An engine with saved data in memory and the local services installed with short delays.
#include <chrono>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/services/LocalGameService.h"
#include "engine/services/LocalRewardedVideo.h"
#include "engine/store/Prefs.h"
#include "game/core/NotificationCenter.h"
#include "game/eggs/Egg.h"
#include "game/progress/ClassBaseMenuSlider.h"
#include "game/services/ClassAchievements.h"
#include "game/services/ServicesSetup.h"

struct ServicesFixture : ::testing::Test {
    engine::Engine eng;
    // Relies on `eng` above being constructed first, as members are built in declaration order.
    engine::Prefs& store = engine::Prefs::install(eng, engine::Prefs::openInMemory());

    explicit ServicesFixture(bool fail = false) {
        NotificationCenter::getI().clearCallbacks();
        ClassAchievements::ResetForTests();
        Egg::CountBrokenForAchi = 0;
        engine::LocalGameService::Options go;
        go.profile = "tester";
        go.fail = fail;
        go.signInDelay = 0.1f;
        engine::LocalRewardedVideo::Options vo;
        vo.fail = fail;
        vo.loadDelay = std::chrono::milliseconds(1);
        ServicesSetup::InstallLocal(eng, go, vo);
    }
    ~ServicesFixture() override { NotificationCenter::getI().clearCallbacks(); }
    engine::LocalGameService& game() { return *engine::LocalGameService::current(); }
    engine::LocalRewardedVideo& video() { return *engine::LocalRewardedVideo::current(); }
    template <class T> int count() { return static_cast<int>(eng.findObjectsOfType<T>().size()); }
    bool signInNow() {
        bool done = false;
        // The callback marks only that an answer came; success is read from the service, so a
        // refused sign-in ends the wait and returns false.
        game().signIn([&](bool) { done = true; });
        eng.runUntil([&] { return done; }, 60);
        return game().isSignedIn();
    }
};
