#pragma once
// A small seeded generator (splitmix64): the same sequence on every platform, so that runs
// repeat exactly. Each world has one, reached through Random. Not for anything secret.

#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    static constexpr uint64_t DefaultSeed = 0x9E3779B97F4A7C15ull;

    explicit RandomGenerator(uint64_t seed = DefaultSeed) : state_(seed) {}
    void seed(uint64_t seed) { state_ = seed; }
    // An integer in [min, max) (min when max <= min), and a float in [min, max].
    int range(int min, int max);
    float range(float min, float max);
    float value();   // in [0, 1]
    uint64_t next(); // the next 64 bits of the sequence

private:
    uint64_t state_;
};

} // namespace engine
