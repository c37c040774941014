/*
 * Draws integers and floats from one 64-bit state that next advances by a single step per draw, so
 * adding or removing a draw shifts the later results for the same seed.
 */
#include "engine/core/random_generator.h"

namespace engine {

// splitmix64: small, fast, and the same sequence on every platform.
uint64_t RandomGenerator::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int RandomGenerator::range(int min, int max) {
    // An empty range returns without a draw and leaves the sequence where it was.
    if (max <= min) return min;
    // Subtracts in 64 bits, since the span from INT_MIN to INT_MAX, 4294967295, does not fit an
    // int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(next() % span));
}

float RandomGenerator::value() {
    // The top 24 bits fit a float exactly; the largest, 16777215, divides to 1.0, so both ends can
    // occur.
    return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float RandomGenerator::range(float min, float max) {
    return min + (max - min) * value();
}

} // namespace engine
