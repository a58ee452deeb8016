/*
 * Judges once per run whether the device is low-end and maps image names to suit. The verdict is
 * taken at the first call of Instance, from the screen and renderer as they are then. The static
 * back-key helpers need no instance and read a flag and a dialog list kept elsewhere.
 */
#include "game/core/ClassGameManager.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/core/AutoFade.h"
#include "game/progress/ClassBaseMenuSlider.h"

bool ClassGameManager::IsBackBtnDownWas = false;

namespace {
constexpr const char* kLow = "_low";
}

ClassGameManager::ClassGameManager() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    engine::Renderer* r = engine::Renderer::get();
    // Without a renderer the size is 0, so the screen alone decides.
    const int maxTexture = r ? r->maxTextureSize() : 0;
    engine::log::info("screen {}x{}, textures up to {}", w, h, maxTexture);
    isLowDevice = DetectLowDevice(w, h, maxTexture);
}

ClassGameManager& ClassGameManager::Instance() {
    static ClassGameManager* instance = new ClassGameManager(); // kept for the run
    return *instance;
}

bool ClassGameManager::DetectLowDevice(int screenWidth, int screenHeight, int maxTextureSize) {
    // A 1280x720 screen with 4096 textures is not low-end, because one side reaches 960; 800x480
    // is.
    return maxTextureSize == 2048 || (screenWidth < 960 && screenHeight < 960);
}

std::string ClassGameManager::getRealNameImageForDevice(const std::string& n) const {
    if (isLowDevice) {
        // Keeps a name that was already mapped from getting the suffix twice.
        if (n.size() >= 4 && n.compare(n.size() - 4, 4, kLow) == 0) return n;
        return n + kLow;
    }
    std::string out;
    out.reserve(n.size());
    for (size_t i = 0; i < n.size();) {
        // Removes the suffix wherever it stands, not only at the end: "a_low_b" becomes "a_b".
        if (n.compare(i, 4, kLow) == 0) {
            i += 4;
        } else {
            out += n[i++];
        }
    }
    return out;
}

bool ClassGameManager::TestIfPressAndroidBackButton() {
    return IsBackBtnDownWas;
}

int ClassGameManager::GetCountDialodWindows() {
    // The cross-promotion panel does not exist in this game, so it is never open.
    return static_cast<int>(ClassBaseMenuSlider::ArrBaseMenuSliders.size());
}

bool ClassGameManager::GetIsBackButtonHappenForSience() {
    return IsBackBtnDownWas && GetCountDialodWindows() == 0;
}

void ClassGameManager::GoBackSience() {
    if (AutoFade::NameLastLevel.empty())
        AutoFade::LoadLevelByInd(AutoFade::NumLastLevel);
    else
        AutoFade::LoadLevel(AutoFade::NameLastLevel);
}
