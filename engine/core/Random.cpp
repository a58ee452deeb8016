#include "engine/core/Random.h"

#include <utility>

namespace engine {

int Random::range(int a, int b) {
    if (a > b) std::swap(a, b);
    return std::uniform_int_distribution<int>(a, b)(gen_);
}

float Random::value() {
    // 2^24 + 1 equally likely steps, so 0 and 1 themselves come up.
    constexpr uint32_t kSteps = 1u << 24;
    return static_cast<float>(std::uniform_int_distribution<uint32_t>(0, kSteps)(gen_)) /
           static_cast<float>(kSteps);
}

float Random::range(float a, float b) {
    return a + (b - a) * value();
}

} // namespace engine
