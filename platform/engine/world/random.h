#pragma once
// The engine's random numbers, from the current world's generator: a new world starts from the
// same seed, and the runner's --seed seeds it, so that runs repeat exactly. Not for anything
// secret. Without a world there is no generator: the calls log an error and answer the lowest
// value.

#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(uint64_t seed);
    // An integer in [min, max) (min when max <= min), and a float in [min, max].
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value(); // in [0, 1]
};

} // namespace engine
