#pragma once
// One bee of the swarm: it flies at its egg and bounces off whatever it hits, so the egg counts
// the stings; it flies home and fades when called off, drowns after its time in water, and
// burns black and breaks in fire. `ClassBeeWings` flaps the wings of a bee.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/world/ClassDestroyObjects.h"

class ClassBee : public ClassDestroyObjects {
public:
    ClassBee();
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onCollisionStay(const engine::Collision& collision) override;
    void onTriggerStay(engine::Collider& other) override;
    void startDestroyFromFire() override;
    void endActionBlack() override;
    engine::Vec2 getImpForOskoloks() override;
    engine::Vec2 getRotationForOskoloks() override;

    void startFlyToAim(engine::GameObject* objectAim);
    void startFlyToHome();
    void startBeeAlphaTo0();
    void testBeeInHome();
    void contrImpuls(const engine::Collision& collision);
    bool isDrowned() const { return isDrowned_; }

    // The egg the bee flies at; none when it flies home.
    engine::Ref<engine::GameObject> curAim;
    engine::Vec3 target;
    engine::Vec3 posHome;
    bool isStartFly = false;
    float angry = 0.9f;
    float otskok = 45;
    float k_Forse = 1;
    float dragFlyToAim = 6;
    int timeLiveInWater = 0;
    int timeInWater = 0;
    int pauseContrImp = 0;
    bool isInFire = false;

    static constexpr float kHomeHeight = 1.5f; // home lies this many tops above the middle
    static constexpr float kImpMin = 0.005f;   // the flying push per step, before k_Forse
    static constexpr float kImpMax = 0.01f;
    static constexpr int kReboundPause = 2; // steps between two rebounds, exclusive
    static constexpr float kReboundScale = 0.1f;
    static constexpr float kFadeHomeAfter = 2; // seconds
    static constexpr float kFadeHomeStep = 0.05f;
    static constexpr int kDrownedFrames = 150;
    static constexpr float kFadeDrownedStep = 0.03f;
    static constexpr float kDrownedAngularDrag = 4;
    static constexpr float kBlackStep = 0.2f;
    static constexpr float kBreakLimit = 100; // both the crack and the break threshold

private:
    bool isDrowned_ = false;
    bool isFadeStarted_ = false;
};

// The wings of a bee: shown and hidden every second frame while the bee flies.
class ClassBeeWings : public ClassBaseGameObject {
public:
    void update() override;
    void stop();

    bool isActive = true;
    bool isVis = true;
    int step = 0;
};
