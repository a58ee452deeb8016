/*
 * Sways an object sideways around the local position it had at start.
 */
#include "game/disasters/ClassWaterWave.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

TD_COMPONENT(ClassWaterWave, engine::Component) {
    f.field("amplitude", &ClassWaterWave::amplitude);
    f.field("period", &ClassWaterWave::period);
}

namespace {
constexpr float kTwoPi = 6.2831853f;
}

void ClassWaterWave::start() {
    home_ = gameObject()->localPosition();
}

void ClassWaterWave::update() {
    if (period <= 0) return;
    // The phase wraps at 1 to stay small: with a period of 4, one second gives 0.25 and the full
    // amplitude to the right.
    phase_ = std::fmod(phase_ + engine::Engine::current().time().deltaTime / period, 1.0f);
    engine::Vec3 p = home_;
    p.x += amplitude * std::sin(kTwoPi * phase_);
    gameObject()->setLocalPosition(p);
}
