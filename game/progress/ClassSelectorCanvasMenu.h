#pragma once
// The selector's screen: its buttons (shop, back, rate, leaderboard, coins video, clear
// progress), the camera sized by the screen's shape, and the back key. Also the component
// that shows only the icons near the screen, and the clear-progress panel.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/progress/ClassBaseMenuSlider.h"

namespace engine {
class AudioSource;
}

class ClassSelectorCanvasMenu : public engine::Component {
public:
    void awake() override;
    void start() override;
    void update() override;

    void onClickCoins();
    void onClickMenu();
    void onClickRate();
    void onClickBrokenEggs();
    void clickSeeAds();
    void onClickClearProgress();

    // Camera half-height by the screen's width / height.
    static float CameraSizeFor(float aspect, float standart, float maxAndroid, float iPad);

    float cameraStandartSize = 5.75f;
    float cameraMaxAndroidSize = 5.15f;
    float cameraiPadSize = 6.75f;
    engine::ClipRef soundClick;
    engine::Ref<engine::AudioSource> audioSours;

    static constexpr float kAspectStandart = 1.35f;
    static constexpr float kAspectMaxAndroid = 1.78f;

private:
    void click();
};

class ClassIconLevel;

// Icons keep their place on the list: their offsets are read once (again when the set of
// icons changes), and each frame only the list's own transform is read, so scrolling a
// page of a hundred icons touches just the ones crossing the screen's edge.
class ClassControllerIconLevelSelector : public engine::Component {
public:
    void start() override;
    void update() override;
    void measure();
    float halfHeight = 0; // world half-height of the screen

private:
    struct Row {
        ClassIconLevel* icon = nullptr;
        const engine::GameObject* parent = nullptr; // the list, as the offset was read
        engine::Vec2 local;                         // the icon's place on its parent
        bool on = false;                            // as last set here
    };
    std::vector<Row> rows_;
    bool sameIcons() const;
    void readRows();
};

class ClassSliderClearProgress : public ClassBaseMenuSlider {
public:
    static constexpr int kLevelsCleared = 300;
    void awake() override;
    // Clears the progress and reloads the selector.
    void clickOk();
    // The store part of clickOk (tests).
    static void ClearProgress();
};
