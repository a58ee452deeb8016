#pragma once
// The water's surface strip: it sways sideways so the standing water does not look frozen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ClassWaterWave : public engine::Component {
public:
    void start() override;
    void update() override;

    float amplitude = 0.5f; // world units each side
    float period = 3.0f;    // seconds for one sway

private:
    engine::Vec3 home_;
    float phase_ = 0;
};
