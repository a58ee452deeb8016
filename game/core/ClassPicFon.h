#pragma once
// The level's background picture: one of four backgrounds by level number, in the size that
// suits the device, and a white flash for thunder.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ClassBaseGameObject.h"

class ClassPicFon : public ClassBaseGameObject {
public:
    static engine::Ref<ClassPicFon> PicFon;

    static constexpr int kFlashSteps = 20;
    static constexpr float kFlashBright = 1.6f;
    static constexpr float kFlashFirstDelay = 0.01f;
    static constexpr float kFlashDelayMin = 0.02f, kFlashDelayMax = 0.06f;
    static constexpr float kWideScreen = 2;    // width / height above this...
    static constexpr float kWideScale = 1.09f; // ...grows the picture by this

    // 1 to 4: the background of a level.
    static int BackgroundForLevel(int numLevel);
    // The sprite path of a level's background, "_low" on low-end devices.
    static std::string SpriteForLevel(int numLevel, bool isLowDevice);
    // The levels that show a background, as a level maker reads them: "1-28, 119-136".
    static std::string LevelsOfBackground(int background);
    // The background a sprite path of one of the four shows ("FonsLevel/levelFon2_low" is 2),
    // or 0 when it is none of them.
    static int BackgroundOfSprite(const std::string& path);

    void start() override;
    void destroy() override;
    void startFlash();
    static void StartFlash();

    engine::Ref<engine::GameObject> obl; // tunable: switched off on every background but the first
    int n = 0;

private:
    engine::Routine loadAfterStep();
    engine::Routine flash();
    engine::RoutineHandle flash_;
    void setBrightness(float k);
};
