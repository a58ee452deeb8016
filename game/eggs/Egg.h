#pragma once
// An evil egg: how it takes damage from the world (hits weighted by what hits it, hail, bees,
// fire and heat, blasts, water, wind), its three deaths (broken into slime and shell, faded to
// a skeleton by fire or water, gone off the screen), what it reports when it dies, the level's
// registry of eggs, the egg the player points at, and the eggs broken over the game's life.
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/EventNames.h"
#include "game/core/NotificationCenter.h"
#include "game/eggs/EggEpidem.h"
#include "game/progress/StoreKeys.h"

class Egg : public EggEpidem, public EggEvents, public EggKeys {
public:
    // Within this distance of the pointer an egg counts as pressed.
    static constexpr float kMouseReach = 0.9f;
    // The water must stand this much above the egg's centre to count as under water.
    static constexpr float kWaterMargin = 0.2f;

    // Every egg that has started and is not destroyed, in start order.
    static std::vector<Egg*> ArrEggsObjClass;
    static int CountBrokenForAchi;

    static void TestMouseNeast(bool isWasDown);
    static void StartSmehToAll();
    static int GetCountBroken();
    static void AddCountBroken();

    Egg();

    void start() override;
    void actionIfOutOfScreen() override;
    void removeIfIsLiveFalse() override;
    void destroy() override;
    void fixedUpdate() override; // physics step
    void onFireBlow(ClassBaseGameObject* classObjfireBlow) override;
    void onFire(ClassBaseGameObject* classObjfire) override;
    void effectFromVeter() override;
    void startDestroyFromFire() override;
    void startDestroyFromBlow() override;
    void onCollisionEnter(const engine::Collision& collision) override; // contact begins
    void detectDamage(const engine::Collision& collision,
                      bool isRepeateFromOtherObject = false) override;
    void setCrackFromCollision(const engine::Collision* collision, float force) override;
    void setDamageFromCollision(const engine::Collision* collision, float force) override;
    void createOskoloks() override;
    void destoyFromOtherObject() override;
    float getForceCollideObject(const engine::Collision& collision) override;

    void stopActionWater();
    void mouseDown(NotificationCenter::Arg);
    void mouseUp(NotificationCenter::Arg);
    void setMouseDownReal();
    void setMouseUpReal();

    // Tunable.
    float baseImpactToDestroy = 10;
    float baseImpactToCrack = 5;
    float kBreakStone = 5;
    float kBreakRock = 5;
    float kBreakEgg = 1;
    float kBreakWood = 1;
    float kBreakGlass = 1;
    float kCrackGround = 1;
    float liveInWater = 170;
    int countBeeTouch = 40;
    bool isConsiderIfNotBeeAim = false;
    bool isOnlyStandartReactOnVeter = false;
    engine::TemplateRef eggSliz;
    engine::Ref<engine::GameObject> eggTresch;
    engine::Ref<engine::GameObject> ignorForDestroy;
    engine::Ref<engine::GameObject> ignorForCrack;

    // Run-time.
    int currentCountBeeTouch = 0;
    int pauseBeeTouch = 0;
    int timeInWater = 0;
    bool isMouseEvent = false;
    bool isMousePress = false;
    float distMouse = 0;
    bool isDied = false;

private:
    void measureMouse(bool isUp);
    void showSkelet(bool isBurnt);
    void stingedByBee(const engine::Collision& collision);
    engine::Routine dieInWater();
    engine::RoutineHandle corDieInWater;
    bool isInRegistry_ = false;
    bool isListening_ = false;
    bool isBroken_ = false;
    // The fade to a skeleton has reported this egg dead already.
    bool isReportedDead_ = false;
};

// An egg-like object without the rules of `Egg`.
class ClassEggStub : public EggEpidem {};
