#pragma once
// The wind icon: selected, it shows an arrow on each side; armed on the release, a press in
// the middle band blows every dynamic body towards the pressed side until the countdown runs
// out, with streaks of air flying across from the windward edge. The arrow and the pointer
// logger of the wind live here too.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/disasters/ClassBaseIconDisaster.h"

class ClassWindDisaster : public ClassBaseIconDisaster {
public:
    void start() override;
    void update() override;
    void setActivate() override;
    void setStartDisaster(bool isStartTimer, int timeWork) override;
    void setDeactivateByStartedOtherDisaster(ClassBaseIconDisaster* classObjectStarted) override;
    void setDeactivate() override;
    void stop() override;
    void setDisasterOver() override;
    void destroy() override;

    void startListenerMouseDownToStartDisaster(NotificationCenter::Arg);
    void mouseDownToStart(NotificationCenter::Arg);
    void startVeter();
    void removeListeners();

    engine::TemplateRef strelkaWind;
    engine::TemplateRef objVetrinka;
    int timerAction = 15;
    engine::Ref<engine::GameObject> clonLeftStrelka, clonRightStrelka;
    int pauseCreateVetrinka = 0;
    bool isWasRunOtherWind = false;

    // Presses within this share of the top's height above or below the middle aim the wind.
    static constexpr float kAimBand = 0.5f;
    // The arrows stand at this share of the right edge, each side of the middle.
    static constexpr float kArrowX = 0.5f;
    static constexpr float kVolumeAction = 0.5f;
    // Frames between two streaks, and how much larger a streak is than its template.
    static constexpr int kVetrinkaPause = 3;
    static constexpr float kVetrinkaScale = 1.5f;

private:
    void destroyArrows();
};

// The direction arrow shown while the wind icon is selected. Nothing posts its event.
class ClassStrelkaWind : public ClassBaseGameObject {
public:
    static constexpr std::string_view STRELKA_SELECTED = "STRELKA_SELECTED";
};

// Logs the pointer's world point when it is pressed or released over the object.
class ClassVeter : public engine::Component {
public:
    void onMouseDown() override;
    void onMouseUp() override;
};
