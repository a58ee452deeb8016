#pragma once
// The one seeded random source. Whole numbers include both ends; floats lie in the closed range.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }

    // A whole number from a to b, both included (a > b is read as b..a).
    int range(int a, int b);
    // A float from a to b, both ends reachable.
    float range(float a, float b);
    // A float in [0, 1].
    float value();

    std::mt19937_64& generator() { return gen_; }

private:
    std::mt19937_64 gen_;
};

} // namespace engine
