#pragma once
// Shared facts of the run: whether the device is low-end (smaller "_low" images), the back
// key of this frame, the number of open dialogs, and going back to the remembered scene.
#include <string>

class ClassGameManager {
public:
    // Created, and the device measured, on first use.
    static ClassGameManager& Instance();

    // Set for the single frame of a back-key press (the scene-change watcher sets it).
    static bool IsBackBtnDownWas;

    std::string getRealNameImageForDevice(const std::string& n) const;
    static bool TestIfPressAndroidBackButton();
    static int GetCountDialodWindows();
    // The back key was pressed this frame and no dialog is open to take it.
    static bool GetIsBackButtonHappenForSience();
    static void GoBackSience();

    // Low-end: a greatest texture size of exactly 2048, or a screen below 960 pixels both
    // ways. `maxTextureSize` 0 means unknown.
    static bool DetectLowDevice(int screenWidth, int screenHeight, int maxTextureSize);

    bool isLowDevice = true;

private:
    ClassGameManager();
};
