#pragma once
// The "EGGCELLENT!" banner of a won level: it pulses once asked to play and sounds its
// fanfare from the animation's event.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/menus/ClassBaseAnimation.h"

namespace engine {
class AudioSource;
}

class ClassEggcellent : public ClassBaseAnimation {
public:
    static constexpr float kVolume = 0.5f;

    ClassEggcellent();
    void start() override;
    // The event comes round with every pulse; the fanfare sounds on the first only.
    void playSound();

    engine::ClipRef soundFanfar;
    engine::Ref<engine::AudioSource> audioSours;
    bool isSoundPlayed = false;
};
