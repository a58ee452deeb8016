#pragma once
// A real level of content/ played headless as the game runs it: its build index, scripted
// pointer input in screen pixels, silent audio, in-memory saved data, a 1280x720 screen and
// 1/60 s frames. Helpers aim at world points and tap icons of the bar.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/store/Prefs.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassLevelController.h"
#include "game/core/NotificationCenter.h"
#include "game/disasters/ClassBaseIconDisaster.h"
#include "game/disasters/ClassIconController.h"
#include "game/eggs/Egg.h"
#include "game/progress/ClassScores.h"
#include "tests/scenarios/FixtureScenes.h"

namespace scenario {

struct FireRig : ::testing::Test {
    engine::Engine eng;
    engine::ScriptedInput* input = nullptr;
    // What the controller decided, and in which physics step of the level.
    std::optional<bool> outcome;
    uint64_t outcomeStep = 0;
    size_t eggsAtEnd = 0;
    bool laughedAtEnd = false;

    FireRig() {
        if (const char* dir = std::getenv("TD_CONTENT_DIR"))
            engine::Resources::instance().setRoot(dir);
        NotificationCenter::getI().clearCallbacks();
        AutoFade::ResetForTests();
        ClassLevelController::CountReset = 0;
        ClassScores::Scores = 1000;
        ClassScores::isStopScore = false;
        engine::Screen::setSize(1280, 720);
        engine::Renderer::installOffscreen(eng, 1280, 720, false);
        engine::Prefs::install(eng, engine::Prefs::openInMemory());
        engine::audio::AudioSystem::install(eng, true);
        input = &engine::ScriptedInput::install(eng);
        ClassLevelController::LevelEndListener = [this](bool isWon) {
            if (outcome) return;
            outcome = isWon;
            outcomeStep = eng.time().fixedStepCount;
            eggsAtEnd = std::count_if(Egg::ArrEggsObjClass.begin(), Egg::ArrEggsObjClass.end(),
                                      [](const Egg* e) { return !e->isDied; });
            if (auto* lc = ClassLevelController::LevelController.get())
                laughedAtEnd = lc->eggWasSmeh;
        };
    }
    ~FireRig() override {
        ClassLevelController::LevelEndListener = nullptr;
        NotificationCenter::getI().clearCallbacks();
        engine::Resources::instance().resetRoot();
    }

    // Plays the scenes of tests/fixtures/FOLDER/scenes over the real content.
    void useFixtureScenes(const std::string& folder) { fixtures.use(folder); }

    void load(int level) {
        ASSERT_TRUE(engine::scenes().loadSceneNow(level)) << "level " << level;
        frames(1);
    }
    // Plays a map of tests/fixtures/levels (the layout of a level that has since changed, kept
    // for the tests about that layout) as level `level`, over the real content.
    void loadMap(int level, const std::string& scene) {
        fixtures.use("levels");
        ASSERT_TRUE(FixtureScenes::loadAs(level, scene)) << scene;
        frames(1);
    }
    void frames(int n) { eng.runFrames(n, 1.0f / 60.0f); }
    uint64_t frame() const { return eng.time().frameCount; }
    template <class F> bool until(F done, int maxFrames) { return eng.runUntil(done, maxFrames); }

    engine::Vec2 screenOf(engine::Vec3 world) const {
        const engine::Vec3 p = engine::Camera::main()->worldToScreenPoint(world);
        return {p.x, p.y};
    }
    // A press and release at a world point, two frames apart, starting `in` frames from now.
    void tapWorld(engine::Vec3 world, uint64_t in = 1) {
        const engine::Vec2 at = screenOf(world);
        input->press(frame() + in, at);
        input->release(frame() + in + 2, at);
    }
    // The icon of the bar at `slot` (0 the left-most), as it stands now.
    engine::GameObject* iconAt(size_t slot) const {
        ClassIconController* bar = ClassIconController::IconController.get();
        if (!bar || slot >= bar->arrAllIcons.size()) return nullptr;
        return bar->arrAllIcons[slot].get();
    }
    // Taps the icon, then presses on the scene at x (y in the middle of the screen).
    void dropFireAt(size_t slot, float x) {
        engine::GameObject* icon = iconAt(slot);
        ASSERT_NE(icon, nullptr);
        tapWorld(icon->position());
        frames(6);
        tapWorld({x, 0, 0});
        frames(6);
    }
    int key(const std::string& k, int def = -1) const { return engine::prefs().getInt(k, def); }

    // The bar's icon of that disaster (`nameDisaster`), as it stands now.
    engine::GameObject* iconNamed(const char* disaster) const {
        for (size_t i = 0; engine::GameObject* o = iconAt(i); ++i)
            if (auto* b = o->getComponent<ClassBaseIconDisaster>();
                b && b->nameDisaster == disaster)
                return o;
        return nullptr;
    }
    // The level ended won: no egg left, the pass written, and no restart follows.
    void expectWon(int level) {
        ASSERT_TRUE(outcome.has_value());
        EXPECT_TRUE(*outcome);
        EXPECT_EQ(eggsAtEnd, 0u);
        EXPECT_EQ(key("PassedLevel" + std::to_string(level)), 1);
        frames(200);
        EXPECT_EQ(ClassLevelController::CountReset, 0);
    }
    // The level ended lost with eggs alive, and after the lose wait it loads again.
    void expectLostAndRestarted(int level) {
        ASSERT_TRUE(outcome.has_value());
        EXPECT_FALSE(*outcome);
        EXPECT_GT(eggsAtEnd, 0u);
        EXPECT_EQ(key("PassedLevel" + std::to_string(level)), -1);
        ASSERT_TRUE(until([&] { return ClassLevelController::CountReset == 1; }, 10));
        EXPECT_TRUE(until([&] { return iconAt(0) != nullptr; }, 120)) << "a fresh bar";
        EXPECT_EQ(ClassLevelController::NumLevel, level);
    }

private:
    FixtureScenes fixtures;
};

} // namespace scenario
