#pragma once
// The game's screens on the real content, from any scene of the build list: saved data in
// memory, a 1280 x 720 screen, silent audio and scripted pointer input.
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/store/Prefs.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassLevelController.h"
#include "game/core/NotificationCenter.h"
#include "game/progress/ClassScores.h"

namespace scenario {

struct MenuRig : ::testing::Test {
    engine::Engine eng;
    engine::ScriptedInput* input = nullptr;
    MenuRig() {
        NotificationCenter::getI().clearCallbacks();
        AutoFade::ResetForTests();
        ClassLevelController::CountReset = 0;
        ClassScores::Scores = 1000;
        engine::Prefs::install(eng, engine::Prefs::openInMemory());
        engine::Screen::setSize(1280, 720);
        engine::audio::AudioSystem::install(eng, true);
        input = &engine::ScriptedInput::install(eng);
        engine::scenes().reloadBuildList();
    }
    ~MenuRig() override { NotificationCenter::getI().clearCallbacks(); }
    uint64_t frame() const { return eng.time().frameCount; }
    std::string active() { return engine::scenes().activeSceneName(); }
    // Whether `scene` is reached and its fade is over within `maxFrames`.
    bool arrive(const std::string& scene, int maxFrames = 200) {
        return eng.runUntil([&] { return active() == scene && !AutoFade::IsFading; }, maxFrames);
    }
    void tapAt(engine::Vec2 p) {
        input->press(frame() + 1, p).release(frame() + 3, p);
        eng.runFrames(4);
    }
    engine::Vec2 worldOnScreen(engine::Vec3 w) {
        engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(w);
        return {s.x, s.y};
    }
};

} // namespace scenario
