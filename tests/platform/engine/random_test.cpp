/*
 * Checks that a seed fixes the sequence drawn from the shared generator, and how integer and float
 * ranges treat their bounds.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(Random, TheSameSeedGivesTheSameSequenceWithinTheRanges) {
    auto draw = [](uint64_t seed) {
        Random::seed(seed);
        std::vector<float> out;
        for (int i = 0; i < 200; ++i) {
            const int n = Random::Range(3, 7);
            EXPECT_GE(n, 3);
            EXPECT_LT(n, 7);
            const float f = Random::Range(-1.0f, 1.0f);
            EXPECT_GE(f, -1.0f);
            EXPECT_LE(f, 1.0f);
            out.push_back(static_cast<float>(n) + f);
        }
        return out;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
    // An empty or reversed range yields its first argument, so (5, 2) gives 5.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

} // namespace
} // namespace engine
