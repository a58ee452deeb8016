#pragma once
// A flame: burns what stands in it, one fire tick per physics step and collider, and goes out
// when the flood's water reaches it. `ClassIskra` is the short spark effect.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"

namespace engine {
class AudioSource;
class Collider;
} // namespace engine

class ClassFire : public ClassBaseGameObject {
public:
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

    engine::ClipRef soundFire;
    engine::Ref<engine::AudioSource> audioSours;
    bool isStartDestroy = false;

    static constexpr float kSoundVolume = 0.5f;
    // Alpha lost every 0.03 s while the flame goes out in water.
    static constexpr float kFadeStep = 0.03f;
};

// Names shared by everything that burns: the trigger of the flood's water.
struct FireNames {
    static constexpr const char* kTriggerWater = "triggerWater";
};

class ClassIskra : public engine::Component {
public:
    ClassIskra();
    // The spark's animation ends here.
    void stopAnimate();
};
