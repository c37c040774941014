#pragma once
// A fixed pseudo-random sequence for benchmarks, so every run measures the same work (apart
// from engine::Random, which the measured code may draw from).

#include <cstdint>

namespace bench {

struct Sequence {
    uint32_t state = 12345;
    float next() { // 0..1
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

} // namespace bench
