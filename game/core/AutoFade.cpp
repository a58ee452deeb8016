#include "game/core/AutoFade.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/core/NotificationCenter.h"
#include "game/progress/ClassIconLevel.h"

std::string AutoFade::NameLastLevel = "Menu";
int AutoFade::NumLastLevel = 1;
bool AutoFade::IsFading = false;
int AutoFade::m_LevelIndex = 0;

namespace {

// Per engine: ends the change when the new scene has loaded, and also when the frame ended
// without a load (the scene was refused and logged), so the game is never locked in a change
// that cannot happen.
struct ChangeWatch {
    explicit ChangeWatch(engine::Engine& eng) {
        engine::scenes().onSceneLoaded.add(
            [](const std::string&, int) { AutoFade::IsFading = false; });
        // After the scene manager's own end-of-frame step.
        eng.addHook(
            engine::Phase::FrameEnd,
            [] {
                if (AutoFade::IsFading && !engine::scenes().hasPendingLoad()) {
                    engine::log::warn("scene change abandoned: the scene was not loaded");
                    AutoFade::IsFading = false;
                }
            },
            1000);
    }
};

void beginChange() {
    engine::Engine& eng = engine::Engine::current();
    if (!eng.service<ChangeWatch>()) eng.setService(&eng.own<ChangeWatch>(eng));
    NotificationCenter::getI().clearCallbacks();
    AutoFade::IsFading = true;
    // A change from a paused panel starts the new scene running.
    eng.time().timeScale = 1;
}

} // namespace

void AutoFade::LoadLevel(const std::string& aLevelName, float, float, engine::Color, bool, bool) {
    if (IsFading) return;
    auto& sm = engine::scenes();
    const std::string active = sm.activeSceneName();
    if (aLevelName != "VestoAds" && active != "VestoAds") NameLastLevel = active;
    const std::string name = GetCorrectedNameScene(aLevelName);
    beginChange();
    sm.loadScene(name);
}

void AutoFade::LoadLevelByInd(int aLevelIndex, float, float, engine::Color) {
    if (IsFading) return;
    NumLastLevel = m_LevelIndex;
    m_LevelIndex = aLevelIndex;
    beginChange();
    engine::scenes().loadScene(aLevelIndex);
}

std::string AutoFade::GetCorrectedNameScene(const std::string& value) {
    if (value != "Selector") return value;
    auto& p = engine::prefs();
    const bool second = p.getInt(ClassIconLevel::NumCurrentLevel) > 100 ||
                        p.getInt(ClassIconLevel::NumLevelReadyForOpen) == 101;
    return value + (second ? "_2" : "_1");
}

void AutoFade::ResetForTests() {
    IsFading = false;
    NameLastLevel = "Menu";
    NumLastLevel = 1;
    m_LevelIndex = 0;
}
