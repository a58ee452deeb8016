#pragma once
// The small companions of an egg: the crack overlay that spreads over a cracked shell with a
// crunch, and the splash of slime a broken egg leaves, which squelches and goes away at the
// end of its animation.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

class ClassEggTresch : public engine::Component {
public:
    ClassEggTresch();
    void start() override;
    // Runs the crack animation and its crunch; the egg has switched the picture on.
    void playAnimate();

    engine::ClipRef tresk;
    engine::Ref<engine::AudioSource> forTresk;
};

class ClassEggSliz : public engine::Component {
public:
    ClassEggSliz();
    void start() override;
    void stopAnimationAndDestroy();

    std::vector<engine::ClipRef> arrSliz;
    engine::ClipRef tresk;
    engine::Ref<engine::AudioSource> forTresk;
    engine::Ref<engine::AudioSource> forSliz1;
    engine::Ref<engine::AudioSource> forSliz2;
};
