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
    // A plank snapping; level data may give another.
    engine::ClipRef soundBreak{kSoundBreak, {}};
    static constexpr const char* kSoundBreak = "Sounds/Objects/Wood/break";

    // The fragments' push and spin ranges, charred and sound; burning wood breaks alike.
    static constexpr engine::Vec2 kImpCharred{0.2f, 0.3f};
    static constexpr engine::Vec2 kRotCharred{0.01f, 0.02f};
    static constexpr engine::Vec2 kImpSound{1.6f, 2.1f};
    static constexpr engine::Vec2 kRotSound{0.2f, 0.5f};

    bool isBlack = false;
    // The heat asks again every step; one darkening, one break.
    bool isBlackStart = false;
};
