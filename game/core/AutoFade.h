#pragma once
// The one way to change scene. For now the change is direct (no fade picture yet): it empties
// the event bus, remembers the scene that was left, picks the selector page, restores the time
// scale and loads the scene through the scene manager at the end of the frame. Requests while
// a change is under way are ignored.
#include <string>

#include "engine/core/Math.h"

class AutoFade {
public:
    static std::string NameLastLevel; // scene active when the last change by name began
    static int NumLastLevel;          // build index loaded before the last change by index
    static bool IsFading;             // a change of scene is under way

    static void LoadLevel(const std::string& aLevelName, float aFadeOutTime = 0.5f,
                          float aFadeInTime = 0.5f, engine::Color aColor = engine::Color::black(),
                          bool isFadeInStart = true, bool isFadeInFinish = true);
    static void LoadLevelByInd(int aLevelIndex, float aFadeOutTime = 0.5f, float aFadeInTime = 0.5f,
                               engine::Color aColor = engine::Color::black());
    // "Selector" becomes the page of the current or newly opened level; other names stay.
    static std::string GetCorrectedNameScene(const std::string& value);

    // Forgets a change that is under way (tests; a new engine).
    static void ResetForTests();

private:
    static int m_LevelIndex;
};
