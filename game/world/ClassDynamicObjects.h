#pragma once
// A movable body: the level's registry of movable objects, sleep at the start and waking when
// a disaster starts, wind, the largest speed (how the level sees that the world has come to
// rest) and the test for leaving the screen.
#include <string>
#include <vector>

#include "game/world/ClassStaticObjects.h"

class ClassDynamicObjects : public ClassStaticObjects {
public:
    ~ClassDynamicObjects() override;

    void start() override;
    void fixedUpdate() override;
    virtual void effectFromVeter();
    void destroy() override;

    // Every movable object that has started and is not destroyed, in start order.
    static std::vector<ClassDynamicObjects*> ArrDynamicObjClass;
    // Largest speed of a counted object in a physics step since the level controller reset it.
    static float MaxSpeed;

    static void SetAllToSleep();
    // Wakes every registered body but those whose `ignorWakeUpFromDisaster` names a disaster
    // that has started.
    static void SetAllWakeUp();
    static void SetAllWakeUp(const std::vector<std::string>& startedDisasters);
    static void StartOrStopVeterAll(bool isStart);

    // Names of the disasters running now; the icon bar answers this.
    static std::vector<std::string> GetNameStartedDisasters();

    bool isTestOutScreen = true;
    float kVeter = 1;
    bool isReactOnVeter = true;
    bool isCalculateMaxSpeed = true;
    bool isSleepInFirst = true;
    std::string ignorWakeUpFromDisaster;

    bool isStartVeter = false;
    bool isInWater = false;

private:
    void leaveRegistry();
};

// A link of a chain or rope: a swinging chain must not keep the level from coming to rest.
class ClassLink : public ClassDynamicObjects {
public:
    void start() override;
};
