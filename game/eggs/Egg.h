#pragma once
// An evil egg. So far: the level's registry of eggs and the `isDied` flag that decide the win,
// the removal that reports "EGG_DIE" and counts the broken egg, the press and release on an
// egg, and the laugh. Damage, fire, water, bees and the epidemic come with the eggs' own work.
#include <string_view>
#include <vector>

#include "game/core/EventNames.h"
#include "game/core/NotificationCenter.h"
#include "game/eggs/EggEpidem.h"
#include "game/progress/StoreKeys.h"

class Egg : public EggEpidem, public EggEvents, public EggKeys {
public:
    // Every egg that has started and is not destroyed, in start order.
    static std::vector<Egg*> ArrEggsObjClass;
    static int CountBrokenForAchi;

    static void TestMouseNeast(bool isWasDown);
    static void StartSmehToAll();
    static int GetCountBroken();
    static void AddCountBroken();

    void start() override;
    void removeIfIsLiveFalse() override;
    void destroy() override;

    void mouseDown(NotificationCenter::Arg);
    void mouseUp(NotificationCenter::Arg);
    void setMouseDownReal();
    void setMouseUpReal();

    bool isDied = false;
    bool isMouseEvent = false;
    bool isMousePress = false;
    float distMouse = 0;
    bool isEpidemAction = false;

private:
    void measureMouse(bool isUp);
    bool isInRegistry_ = false;
};
