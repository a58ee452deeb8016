#pragma once
// The fire icon: selected, it arms on the release; the next press below the icon bar drops a
// burning meteor from high above at that x. One icon is one meteor, used up at the launch.
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "game/disasters/ClassBaseIconDisaster.h"

class ClassFireDisasterIcon : public ClassBaseIconDisaster {
public:
    void start() override;
    void setActivate() override;
    void stop() override;
    void destroy() override;

    void startListenerMouseDownToStartDisaster(NotificationCenter::Arg);
    void waitAfterMouseDownToStart(NotificationCenter::Arg);
    void startFire(engine::Vec2 pos);
    void removeListeners();

    engine::TemplateRef flyingFire;

    // The meteor starts this many times the screen's top above the middle.
    static constexpr float kStartHeight = 2.5f;
    // The band below the top edge where the bar lies: presses there launch nothing.
    static constexpr float kBarBand = 1.0f;
    // One meteor burns for as long as this (it has no countdown).
    static constexpr int kTimeWork = 10;

private:
    engine::Routine mouseDownToStart();
};
