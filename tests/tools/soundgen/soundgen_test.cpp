/*
 * Holds the sound generator to numeric limits instead of stored output. Sine, cosine and
 * exponential are compared with the standard library, the encoder's bytes are read back by
 * position, and the filter is driven with seeded random input. Each clip in the catalogue is then
 * made and scanned sample by sample.
 */
#include "clips.h"
#include "det_math.h"
#include "wav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace soundgen {
namespace {

// Angles are in turns, so 0.25 is a quarter circle. The range takes in negative angles and several
// whole turns.
TEST(DetMath, MatchesTheLibraryOverManyTurns) {
    for (double turns = -3.0; turns <= 3.0; turns += 0.00137) {
        ASSERT_NEAR(det::sinTurns(turns), std::sin(turns * det::kTwoPi), 1e-11) << turns;
        ASSERT_NEAR(det::cosTurns(turns), std::cos(turns * det::kTwoPi), 1e-11) << turns;
    }
    // Compared as a ratio, since the results run from e^-40 to e^40 and no single absolute
    // tolerance would suit both ends.
    for (double x = -40.0; x <= 40.0; x += 0.0731) ASSERT_NEAR(det::exp(x) / std::exp(x), 1.0, 1e-13) << x;
}

TEST(Wav, HeaderAndRoundedClampedSamples) {
    const std::string bytes = encodeWav({0.0, 1.0, -1.0, 2.0, 0.5});
    // A 44-byte header and five samples of two bytes each.
    ASSERT_EQ(bytes.size(), 44u + 10u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(bytes.substr(36, 4), "data");
    auto sample = [&](int i) {
        // Samples are little-endian; the bytes are made unsigned first so that a low byte of 128
        // or more does not spread its sign into the high one.
        const auto lo = static_cast<uint8_t>(bytes[44 + 2 * i]), hi = static_cast<uint8_t>(bytes[45 + 2 * i]);
        return static_cast<int16_t>(lo | hi << 8);
    };
    EXPECT_EQ(sample(0), 0);
    EXPECT_EQ(sample(1), 32767);
    // The scale is 32767 both ways, so -1.0 does not reach -32768.
    EXPECT_EQ(sample(2), -32767);
    EXPECT_EQ(sample(3), 32767); // clamped
    EXPECT_EQ(sample(4), 16384); // 16383.5 rounds up
}

TEST(Svf, StaysBoundedAtEveryCutoffAndResonance) {
    for (double hz : {20.0, 1000.0, 5000.0, 10000.0, 20000.0})
        for (double resonance : {0.0, 0.5, 1.0}) {
            Svf filter(hz, resonance);
            Rng rng(7);
            double loudest = 0;
            for (int i = 0; i < 20000; ++i) {
                filter.process(rng.uniform());
                loudest = std::max({loudest, std::fabs(filter.low()), std::fabs(filter.band())});
            }
            EXPECT_LT(loudest, 100.0) << hz << " Hz, resonance " << resonance;
        }
}

// Every clip is made of finite samples within -1..1, and loops join without a click: the step
// from the last sample to the first is no larger than the steps around it.
TEST(Clips, AreFiniteInRangeAndLoopsJoin) {
    for (const Clip& clip : catalogue()) {
        const Buffer b = clip.make();
        ASSERT_GT(b.size(), 100u) << clip.name;
        for (double x : b) ASSERT_TRUE(std::isfinite(x) && std::fabs(x) <= 1.0) << clip.name;
        const bool loop = clip.name == "menu_theme" || clip.name.rfind("helicopter_", 0) == 0;
        if (!loop) {
            EXPECT_LT(std::fabs(b.back()), 0.01) << clip.name << " ends abruptly";
            continue;
        }
        // Adds up 399 steps at each end, 798 in all. The jump from last sample to first may be up
        // to four times their average.
        double steps = 0;
        for (size_t i = 1; i < 400; ++i)
            steps += std::fabs(b[i] - b[i - 1]) + std::fabs(b[b.size() - i] - b[b.size() - i - 1]);
        EXPECT_LE(std::fabs(b.front() - b.back()), 4.0 * steps / 798) << clip.name;
    }
}

} // namespace
} // namespace soundgen
