#pragma once
// The first levels' tutorial: a hint text that waits at the first icon until an icon is
// selected, and pointing fingers that the icons, the landslide and the ball show, hide and
// remove. Each finger class keeps its current instance in a static reference; callers check
// it before use, so a level without fingers is not disturbed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/NotificationCenter.h"

namespace engine {
class GameObject;
}

// The hint text; its words and picture come with the level.
class ClassHintText : public engine::Component {
public:
    static constexpr int kWaitLayoutSteps = 15;
    static constexpr int kWaitLeaveSteps = 2;

    void start() override;
    void onDestroy() override;
    void iconSelected(NotificationCenter::Arg sender);

private:
    engine::Routine placeAtFirstIcon();
    engine::Routine leave();
    bool isLeaving_ = false;
};

// What every finger shares: a small tap of its picture (the first child) while it is shown.
class ClassFingerBase : public engine::Component {
public:
    static constexpr float kTapPeriod = 0.8f; // seconds a tap takes
    static constexpr float kTapDepth = 0.12f; // world units the finger moves in a tap

    void awake() override;
    void onEnable() override;
    void onDisable() override;

protected:
    void show(bool on);

private:
    engine::Routine tap();
    engine::Ref<engine::GameObject> picture_;
    engine::Vec3 rest_;
};

// Points at the first icon until an icon is selected.
class ClassFingerSelect : public ClassFingerBase {
public:
    static inline engine::Ref<ClassFingerSelect> FingerSelect;
    static constexpr int kWaitLayoutSteps = 19;
    static constexpr float kOffsetX = 2.2f, kOffsetY = -1.3f;

    void start() override;
    void onDestroy() override;
    void iconSelected();
    void iconUnselected();
    void iconStart();

private:
    engine::Routine placeAtFirstIcon();
};

// Shows where to start a selected disaster.
class ClassFingerStart : public ClassFingerBase {
public:
    static inline engine::Ref<ClassFingerStart> FingerStart;

    void start() override;
    void onDestroy() override;
    void iconSelected();
    void iconUnselected();
    void iconStart();
};

// Shows the landslide's cut; gone once the knife is out.
class ClassFingerStartRazlom : public ClassFingerBase {
public:
    static inline engine::Ref<ClassFingerStartRazlom> FingerStartRazlom;

    void start() override;
    void onDestroy() override;
    void iconSelected();
    void iconUnselected();
    void iconStart();
    void nozhStart();
};

// Shows how to throw the ball of ball lightning; the next press anywhere removes it.
class ClassFingerStart2 : public ClassFingerBase {
public:
    static inline engine::Ref<ClassFingerStart2> FingerStart2;

    void start() override;
    void onDestroy() override;
    void iconSelected();
    void iconStart(NotificationCenter::Arg = nullptr);

private:
    bool isListening_ = false;
};
