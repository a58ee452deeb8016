#pragma once
// The root of a fragment set whose children are the fragments: in its first frame it bursts
// them apart in a fan over the upper half plane, and it goes once the last fragment has gone.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

class ClassOskolkiMasloAll : public engine::Component {
public:
    void update() override;
    void setData(engine::Vec2 rangeImp_, engine::Vec2 rangeRot_, engine::Color matColor_,
                 engine::Vec2 velocity_);

    // Push directions for `n` fragments, in child order.
    static std::vector<engine::Vec2> directions(int n);

    engine::Vec2 rangeImp;
    engine::Vec2 rangeRot;
    engine::Color matColor = engine::Color::white();
    engine::Vec2 velocity;
    engine::ClipRef soundMaslo;

    bool isStartImpuls = false;
    engine::Ref<engine::AudioSource> audioSours; // the sound source added for the burst

private:
    void burst();
};
