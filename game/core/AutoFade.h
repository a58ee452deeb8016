#pragma once
// The one way to change scene. A change empties the event bus, darkens the screen with the
// fade picture over a fixed number of frames, loads the scene, holds black a few frames and
// lightens again; requests while a change is under way are ignored. The instance also
// remembers the scene that was left (for "back" buttons), picks the selector page and
// watches the back key for the whole run.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class ClassFade;

class AutoFade : public engine::Component {
public:
    static std::string NameLastLevel; // scene active when the last change by name began
    static int NumLastLevel;          // build index loaded before the last change by index
    static bool IsFading;             // a change of scene is under way

    // The instance on its own object "AutoFade" (kept across scenes); made on first use.
    static AutoFade* Instance();
    static engine::Ref<AutoFade> m_Instance;

    // By value: callers pass NameLastLevel itself, which the change overwrites.
    static void LoadLevel(std::string aLevelName, float aFadeOutTime = 0.5f,
                          float aFadeInTime = 0.5f, engine::Color aColor = engine::Color::black(),
                          bool isFadeInStart = true, bool isFadeInFinish = true);
    static void LoadLevelByInd(int aLevelIndex, float aFadeOutTime = 0.5f, float aFadeInTime = 0.5f,
                               engine::Color aColor = engine::Color::black());
    // "Selector" becomes the page of the current or newly opened level; other names stay.
    static std::string GetCorrectedNameScene(const std::string& value);

    // Forgets a change that is under way (tests; a new engine).
    static void ResetForTests();

    void awake() override;
    void onDestroy() override;

    std::string nameCurLevel; // empty: load by index
    engine::Ref<engine::GameObject> sliderFade;
    engine::Ref<ClassFade> objClassFade;
    int nn = 0; // back-key press counter

    // Frames of the fade, for tests: black after kFramesOut - 1, load in kFramesOut.
    static constexpr float kStep = 0.07f;
    static constexpr float kShowClockAt = 0.93f;
    static constexpr int kHoldBlackFrames = 10;

private:
    static int m_LevelIndex;
    void startFade();
    engine::Routine fade();
    void backKey();
    int backHook_ = 0;
};
