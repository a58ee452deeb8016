#pragma once
// A level played headless: a scene, by default the test scene "Level_1-s" (controller, two eggs
// on the ground), placed at the build index of the level number a test picks, optionally from
// fixture scenes over the real content; scripted input, silent audio, in-memory saved data,
// 1280x720 screen, 1/60 s frames; taps aimed at world points.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/store/Prefs.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassLevelController.h"
#include "game/core/NotificationCenter.h"
#include "game/eggs/Egg.h"
#include "game/progress/ClassLevelMenu.h"
#include "game/progress/ClassScores.h"
#include "tests/scenarios/FixtureContent.h"

namespace scenario {

struct LevelRig : ::testing::Test {
    engine::Engine eng;
    engine::ScriptedInput* input = nullptr;

    LevelRig() {
        NotificationCenter::getI().clearCallbacks();
        AutoFade::ResetForTests();
        ClassLevelController::CountReset = 0;
        ClassScores::Scores = 1000;
        ClassScores::isStopScore = false;
        engine::Prefs::install(eng, engine::Prefs::openInMemory());
        engine::Screen::setSize(1280, 720);
        engine::audio::AudioSystem::install(eng, true);
        input = &engine::ScriptedInput::install(eng);
    }
    ~LevelRig() override {
        NotificationCenter::getI().clearCallbacks();
        engine::Resources::instance().resetRoot();
        if (!fixtureRoot.empty()) std::filesystem::remove_all(fixtureRoot);
    }

    // Makes the content the real one with the scenes of the fixture folder `folder` in place of
    // its own, all by links in a folder of the test's own.
    void useFixtureScenes(const std::string& folder) {
        fixtureRoot = linkFixtureContent(folder);
        engine::Resources::instance().setRoot(fixtureRoot.string());
    }

    // Loads `scene` as level `level`; its objects start in the next frame.
    void loadNow(int level, const std::string& scene = "Level_1-s") {
        engine::BuildList bl = engine::scenes().buildList();
        bl.scenes.clear();
        for (int i = 0; i <= 216; ++i)
            bl.scenes.push_back("Unused_" + std::to_string(i));
        bl.scenes[level] = scene; // one index only: a scene's index is found by its name
        engine::scenes().setBuildList(bl);
        EXPECT_TRUE(engine::scenes().loadSceneNow(level));
    }
    ClassLevelController* load(int level) {
        loadNow(level);
        eng.runFrames(1);
        return ClassLevelController::LevelController.get();
    }
    void frames(int n) { eng.runFrames(n); }
    // A press and release at a world point, two frames apart, and the frames to see it through.
    void tap(engine::Vec3 world) {
        const engine::Vec3 p = engine::Camera::main()->worldToScreenPoint(world);
        const uint64_t f = eng.time().frameCount;
        input->press(f + 1, {p.x, p.y});
        input->release(f + 3, {p.x, p.y});
        frames(6);
    }
    uint64_t steps() const { return eng.time().fixedStepCount; }
    // Runs frames until `done`; false when it did not happen within `maxFrames`.
    template <class F> bool until(F done, int maxFrames = 2000) {
        return eng.runUntil(done, maxFrames);
    }
    Egg* egg(const char* name) {
        engine::GameObject* o = eng.find(name);
        return o ? o->getComponent<Egg>() : nullptr;
    }
    int key(const std::string& k, int def = -1) { return engine::prefs().getInt(k, def); }

private:
    std::filesystem::path fixtureRoot;
};

} // namespace scenario
