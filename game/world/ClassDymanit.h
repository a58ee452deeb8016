#pragma once
// Dynamite: any hit after the level has settled lights its fuse; a countdown shows on it and it
// explodes with its own force, in slow motion if asked. Fire sets it off at once, another
// blast in its next physics step. An area can light it when a given object enters.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/world/ClassDestroyObjects.h"

namespace engine {
class AudioSource;
class Collider;
class TextRenderer;
} // namespace engine

class ClassDymanit : public ClassDestroyObjects {
public:
    void start() override;
    void fixedUpdate() override;
    void onBlow(engine::Vec3 posBlow, float kForce = 1) override;
    void setDamageFromCollision(const engine::Collision* collision, float force) override;
    void OnMiddleAnimation() override;
    engine::Vec2 getImpForOskoloks() override;
    engine::Vec2 getRotationForOskoloks() override;
    void startTimer();

    // The time scale while a slow-motion explosion plays.
    static constexpr float kSlowTimeScale = 0.1f;

    float kForce = 1;
    int step = 3;
    int sizeStep = 20;
    bool isDynamicBodyForJoint = true;
    engine::Ref<engine::TextRenderer> textTimer;
    engine::ClipRef soundFitil;
    engine::Ref<engine::GameObject> ignorObject;
    bool isSlowTimeScale = false;

    int timer = 0;
    engine::Ref<engine::AudioSource> audioSours;

private:
    void showStep(bool isShow);
    // The fuse burns (or a blast armed it); a fire explosion places its blast without one.
    bool isCounting = false;
};

class ClassAreaBoomDynamit : public ClassBaseGameObject {
public:
    void onTriggerEnter(engine::Collider& other) override;

    engine::Ref<ClassDymanit> dynamit;
    engine::Ref<engine::GameObject> objectInArea;
};
