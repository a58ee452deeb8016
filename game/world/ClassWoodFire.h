#pragma once
// Burning wood: a plank that catches fire, burns with growing flames and smoke, darkens and
// chars, heats whatever lies in its heat area until that too burns (so fire spreads from
// plank to plank), and crumbles at the end, unless water puts it out first.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/world/ClassDestroyObjects.h"

namespace engine {
class AudioSource;
class Collider;
class ParticleEmitter;
} // namespace engine

class ClassWoodFire : public ClassDestroyObjects {
public:
    // Every burning-wood object of the scene, in start order.
    static std::vector<ClassWoodFire*> arrClassWood;

    ~ClassWoodFire() override;

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onFireBlow(ClassBaseGameObject* classObjfireBlow) override;
    void startDestroyFromFire() override;
    void inWaterEnter() override;
    void endActionBlack() override;
    void detectDamage(const engine::Collision& collision,
                      bool isRepeateFromOtherObject = false) override;
    void createOskoloks() override;
    engine::Vec2 getImpForOskoloks() override;
    engine::Vec2 getRotationForOskoloks() override;
    void destroy() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

    // Tunable.
    float baseImpactToDestroy = 0;
    float baseImpactToCrack = 0;
    engine::Ref<engine::Collider> fireCollider;
    std::vector<engine::Ref<ClassWoodFire>> arrWoodsTochedDefould;
    bool isDestroyFromShip = false;
    bool isDestroyFromRock = false;
    engine::Ref<engine::ParticleEmitter> particle;
    engine::Ref<engine::ParticleEmitter> particleBlack;
    int timeFireingIfBlack = 60;
    engine::ClipRef soundFire;
    engine::ClipRef soundBreak;

    engine::Ref<engine::AudioSource> audioSours;
    bool isBlack = false;
    float maxRate = 0;
    float maxRateBlack = 0;
    float curRate = 0;
    float curRateBlack = 0;
    bool isStartRemoveFireFromWater = false;

    // The flames grow by this much emission a physics step and die down by the other.
    static constexpr float kRateUp = 2;
    static constexpr float kRateDown = 3;
    // Flames reach the template's rate plus this.
    static constexpr float kExtraFlames = 30;
    // Dying down ends when the flame rate has gone this far below zero.
    static constexpr float kRateFloor = -30;
    static constexpr float kLastFlicker = 5;
    // Darkening to this grey, by this much every 0.03 s (about 2.4 s in all).
    static constexpr float kBlackTo = 0.2f;
    static constexpr float kBlackStep = 0.01f;
    static constexpr float kBreakVolume = 0.3f;
    static constexpr int kRockBreakSteps = 4;
    static constexpr int kOutInWaterSteps = 4;

private:
    engine::Routine flameRoutine();
    engine::Routine dyingDownRoutine();
    engine::Routine goingOutRoutine();
    engine::Routine breakFromRockRoutine();
    void heat(engine::Collider& other);
    void applyRates();
    bool isInRegistry_ = false;
    bool isRockBreakStarted_ = false;
};
