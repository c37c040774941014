#pragma once
// The engine's random numbers: one process-wide generator, seeded by the runner's --seed so
// that runs repeat exactly. Not for anything secret.

#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(uint64_t seed);
    // An integer in [min, max) (min when max <= min), and a float in [min, max].
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value(); // in [0, 1]

private:
    static uint64_t next();
};

} // namespace engine
