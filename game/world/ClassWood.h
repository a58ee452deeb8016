#pragma once
// A plank: breaks by the thresholds its level data gives (none: contacts never harm it), chars
// in fire and then crumbles gently, splinters when broken sound, and lets bees be.
#include "engine/core/Fields.h"
#include "game/world/ClassDestroyObjects.h"

class ClassWood : public ClassDestroyObjects {
public:
    void start() override;
    void detectDamage(const engine::Collision& collision,
                      bool isRepeateFromOtherObject = false) override;
    void startDestroyFromFire() override;
    void endActionBlack() override;
    void createOskoloks() override;
    engine::Vec2 getImpForOskoloks() override;
    engine::Vec2 getRotationForOskoloks() override;

    float baseImpactToDestroy = 0;
    float baseImpactToCrack = 0;
    engine::ClipRef soundBreak;

    bool isBlack = false;
    // The heat asks again every step; one darkening, one break.
    bool isBlackStart = false;
};
