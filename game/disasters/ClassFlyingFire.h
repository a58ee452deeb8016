#pragma once
// The burning meteor of the fire disaster: falls under gravity with a trail of flame and
// smoke, and bursts into a fire blast where it first touches anything.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/world/ClassDynamicObjects.h"

namespace engine {
class AudioSource;
class ParticleEmitter;
class SpriteRenderer;
} // namespace engine

class ClassFlyingFire : public ClassDynamicObjects {
public:
    void start() override;
    void testOutScreen() override {} // it starts far above the screen on purpose
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

    void makeBlow();

    engine::TemplateRef fireBlow;
    engine::Ref<engine::ParticleEmitter> particleYelow;
    engine::Ref<engine::ParticleEmitter> particleBlack;
    engine::Ref<engine::SpriteRenderer> sr;
    engine::ClipRef soundMeteor;
    engine::ClipRef soundFireBlow;

    bool isColliderHappen = false;
    bool isStartBlow = false;
    float curRateYelow = 0;
    float curRateBlack = 0;
    engine::Ref<engine::AudioSource> audioSours;

    // The trail dies down by this much emission a physics step; the burnt-out rock stays
    // this many steps after it.
    static constexpr float kRateStep = 2;
    static constexpr int kStepsBeforeRemove = 40;
    static constexpr float kFadeStep = 0.05f;

private:
    engine::Routine actionHideRender();
    engine::Routine actionHideParticle();
};
