#pragma once
// Base of every disaster icon of the bar. This holds what the bar's keeper relies on: the
// registry of live icons, the running flag, and the operations the keeper calls. Aiming,
// highlights, timers, sounds and picking come with the icon kinds.
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"
#include "game/core/EventNames.h"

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

    void start() override;
    void destroy() override;

    // Ends the countdown of a timed disaster at its next tick.
    virtual void setTimer0() {}
    // Unselects the icon.
    virtual void setDeactivate();
    // Another icon's disaster has just started; each kind decides whether that ends its own.
    virtual void setDeactivateByStartedOtherDisaster(ClassBaseIconDisaster* classObjectStarted) {}

    bool isActivate = false; // selected (stays set while the disaster runs)
    bool isStarted = false;  // the disaster is running
};
