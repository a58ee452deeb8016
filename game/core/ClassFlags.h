#pragma once
// Build switches of the game. Some are toggled by hidden gestures of the settings panel.
#include <string>

class ClassFlags {
public:
    static constexpr int CountLevels = 215;
    static const std::string version; // "v" followed by the app's version
    static bool IsShowButtonSkip;
    static bool IsShowButtonsSeeAds;
    static bool IsDebugNextLevelVisible;
    static constexpr bool IsKids = false;
    static bool IsNoText;
    static bool IsShowDebug;
    static bool IsOpenAllLevels;
};
