#pragma once
// The hail icon: selected, the storm cloud slides in and the icon arms on the release; the next
// press anywhere flashes the sky and starts the stones, one per column across the screen's
// width, the icon counting down by the stones left. `ClassObjGrad` is the storm cloud.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/disasters/ClassBaseIconDisaster.h"

class ClassGradDisasterIcon : public ClassBaseIconDisaster {
public:
    ClassGradDisasterIcon();
    void start() override;
    void setActivate() override;
    void setDeactivate() override;
    void setDeactivateByStartedOtherDisaster(ClassBaseIconDisaster*) override {}
    void setStartDisaster(bool isStartTimer, int timeWork) override;
    void fixedUpdate() override;
    void setTimer0() override;
    void stop() override;
    void setDisasterOver() override;
    void destroy() override;

    void startListenerMouseDownToStartDisaster(NotificationCenter::Arg);
    void mouseDownToStart(NotificationCenter::Arg);
    void waitStart();
    void waitStartGrom();
    // The columns for a screen whose right edge lies at `rightX`.
    static std::vector<float> Columns(float rightX);

    static constexpr std::string_view GRAD_OVER = "GRAD_OVER";
    static const int arrRndX[89];

    engine::TemplateRef itemGrad;
    engine::ClipRef soundGrom; // the thunder after each flash
    float volumeGrom = 1;
    bool isRandomGrad = true;
    std::vector<float> arrXGrad;
    int countGrads = 0;
    int startCountGrad = 0;
    int pauseGrad = kPauseStart;
    bool isStartedGrad = false;
    int n = -1;

    static constexpr int kPauseStart = -60;
    static constexpr int kPauseDrop = 10; // a stone once the pause is above this
    static constexpr int kPauseMin = 1, kPauseMax = 9;
    static constexpr float kColumnStep = 0.15f;
    static constexpr float kDropAbove = 0.2f;
    static constexpr int kTimeWork = 10;
    static constexpr int kGromMin = 4, kGromMax = 6; // seconds between thunders
    static constexpr float kVolumeAction = 0.5f;
    static constexpr int kTimerShownHail = 10;

private:
    engine::Routine waitTestIsClickOnIcon();
    void removePressListener();
};

class ClassObjGrad : public ClassBaseGameObject {
public:
    static engine::Ref<ClassObjGrad> m_Instance;
    static ClassObjGrad* Instance();

    void start() override;
    void destroy() override;
    void startGoObj();
    void startHideObj();
    void stopedGo();
    void stopedHide();

    float startPosY = 0;
    float endPosY = 0;

    static constexpr float kHiddenAbove = 1.15f; // half heights above the top
    static constexpr float kShownDrop = 1.75f;
    static constexpr float kGoTime = 5;
    static constexpr float kHideTime = 3.5f;
    static constexpr float kLowDeviceScale = 1.5f;

private:
    void place();
    bool isPlaced_ = false;
};
