#pragma once
// Glass: cracks and shatters at its own thresholds, weighs each hit by what struck it (hail and
// stones hit harder than eggs), plays its crack and shatter sounds, and lets bees be.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/world/ClassDestroyObjects.h"

namespace engine {
class AudioSource;
}

class ClassGlass : public ClassDestroyObjects {
public:
    void start() override;
    void detectDamage(const engine::Collision& collision,
                      bool isRepeateFromOtherObject = false) override;
    float getForceCollideObject(const engine::Collision& collision) override;
    void setCrackFromCollision(const engine::Collision* collision, float force) override;
    void setDamageFromCollision(const engine::Collision* collision, float force) override;
    void createOskoloks() override;

    float baseImpactToDestroy = 15;
    float baseImpactToCrack = 10;
    float breakShip = 10;
    float breakStone = 5;
    float breakEgg = 1;
    float breakGround = 1;
    engine::Ref<engine::GameObject> ignorForDestroy;
    std::vector<engine::ClipRef> arrTresk; // 3 crack sounds
    std::vector<engine::ClipRef> arrBreak; // 5 shatter sounds

    engine::Ref<engine::AudioSource> audioSource;
    // The last shatter sound played (1 to 5), shared by all glass for the whole run.
    static int NumSound;
};
