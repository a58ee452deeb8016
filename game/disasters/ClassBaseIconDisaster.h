#pragma once
// Base of every disaster icon of the bar: picking an icon with the pointer, the selected and
// running highlights, the countdown of timed icons, the select and start sounds, the name
// banner, the events that a disaster was selected, started or is over, and the end of an
// icon's life. Each disaster kind adds how it is aimed and what it does.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"
#include "game/core/EventNames.h"
#include "game/core/NotificationCenter.h"

namespace engine {
class AudioSource;
class TextRenderer;
} // namespace engine

class ClassBaseIconDisaster : public ClassBaseGameObject, public ClassBaseIconDisasterEvents {
public:
    // Every icon that has started and is not yet destroyed, in start order.
    static std::vector<engine::Ref<ClassBaseIconDisaster>> ArrIconDisasterObjClass;
    // Draw order handed to the latest highlight.
    static inline int LayerOrder = 2;
    // An open icon took the current press; the level controller reads and clears it.
    static inline bool IsMouseEventHappened = false;
    // The level's shared state back to its start values.
    static void ClearStatic();
    // Decides which icon, if any, takes the current press (`isWasDown`) or release.
    static void TestMouseNeast(bool isWasDown);
    static bool GetIsAnyIconMove();
    // The names of the disasters running now, in start order.
    static std::vector<std::string> GetNameStartedDisasters();

    void start() override;
    void destroy() override;

    // Slots this class adds, in order.
    virtual void setTimer0();
    virtual void setActivate();
    virtual void setStartDisaster(bool isStartTimer, int timeWork);
    // Another icon's disaster has just started; the base lets its own selection go a physics
    // step later.
    virtual void setDeactivateByStartedOtherDisaster(ClassBaseIconDisaster* classObjectStarted);
    virtual void setDeactivate();
    virtual void setDisasterOver();
    virtual void stop();
    void fixedUpdate() override; // the countdown
    virtual void timerOver();

    void setClose();
    void mouseDown(NotificationCenter::Arg);
    void mouseUp(NotificationCenter::Arg);
    void setMouseDownReal();
    void setMouseUpReal() {}
    float getDistMouse() const;

    // Tunable.
    std::string nameDisaster;
    engine::Ref<engine::TextRenderer> textTimerW;
    engine::Ref<engine::TextRenderer> textTimerB;
    engine::Ref<engine::GameObject> picObvodka;
    engine::ClipRef soundSelect;
    float volumeSelect = 1;
    bool isLoopSoundSelect = false;
    engine::ClipRef soundAction;
    float volumeAction = 1;
    bool isLoopSoundAction = false;
    engine::ClipRef soundStandartStart;
    engine::ClipRef soundButton;
    float volumeButton = 1;
    engine::ClipRef soundTimer;
    float volumeTimer = 1;
    engine::ClipRef soundTimerOver;
    float volumeTimerOver = 1;

    bool isWithTimer = false;
    bool isActivate = false; // selected (stays set while the disaster runs)
    bool isStarted = false;  // the disaster is running
    bool isOpen = true;      // can still be picked
    bool isStartTimer = false;
    int timeWork = 0;
    int startTimer = 0;
    int stepTimer = 0;
    int oldValueTimer = -1;
    bool isMouseEvent = false;
    float distMouse = 0;
    float startScale = 1;
    float scaleForObvodka = 1.05f;
    engine::Ref<engine::AudioSource> audioSours;

    // Counts of the countdown: one tick every this many physics steps.
    static constexpr int kStepsPerTick = 18;
    // A press or release nearer than this reaches the icon.
    static constexpr float kPickDistance = 0.9f;

protected:
    void setUnselectByMouse();
    void setStopByMouse();
    void showObvodka(engine::Color tint);
    void hideObvodka();
    // Takes the name banner down if it shows this icon's disaster.
    void hideBanner();
    void setTimerText(const std::string& text, bool show);
    void playThroughLevel(const engine::ClipRef& clip, float volume);

private:
    engine::Routine deactivateAfterStep();
    bool isListening_ = false;
};

// An icon with no aim and no action: it can be selected and unselected, nothing follows.
class ClassHelpDisasterIcon : public ClassBaseIconDisaster {
public:
    std::vector<std::string> arrTruWayDisasters; // read by nothing
};
