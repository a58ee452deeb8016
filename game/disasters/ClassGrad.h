#pragma once
// A hailstone: falls with a whistle, breaks on its first contact (the crack, then its break
// animation), melts in water without a sound, hisses once in fire.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/world/ClassDynamicObjects.h"

namespace engine {
class Animator;
class AudioSource;
} // namespace engine

class ClassGrad : public ClassDynamicObjects {
public:
    ClassGrad();
    void start() override;
    void fixedUpdate() override;
    void testOutScreen() override;
    void inWaterEnter() override;
    void onFire(ClassBaseGameObject* classObjfire) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onCollisionExit(const engine::Collision& collision) override;
    void stopAnim();

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> audioSource;
    engine::ClipRef gradSvist;
    engine::ClipRef gradCollision;
    engine::ClipRef gradPss;
    int timeLive = 0;
    bool isDestroyStarted = false;
    bool isEnterInFire = false;

    static constexpr float kStartImpulse = -0.5f;
    static constexpr float kSvistVolume = 0.5f;
    static constexpr float kCrackVolumeMin = 0.1f, kCrackVolumeMax = 0.4f;
    static constexpr float kPssVolume = 0.3f;
    static constexpr float kWaterDrag = 10;
    // Without an animation the stone goes this many seconds after it broke or began to melt.
    static constexpr float kNoAnimLife = 0.3f;

private:
    void runAnim(const char* state);
};
