#pragma once
// Sine and exponential from additions and multiplications only, so every machine and every
// standard library computes the same bits and the committed clips regenerate exactly. The
// tool is built with floating-point contraction off for the same reason.

#include <cmath>

namespace soundgen::det {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 6.28318530717958647692;

// sin(2π × turns); any number of turns.
inline double sinTurns(double turns) {
    double t = turns - std::floor(turns); // 0..1
    if (t >= 0.5) t -= 1.0;               // -0.5..0.5
    // Fold into -0.25..0.25, where sin is symmetric about ±0.25.
    if (t > 0.25) t = 0.5 - t;
    if (t < -0.25) t = -0.5 - t;
    const double x = t * kTwoPi; // -π/2..π/2
    const double x2 = x * x;
    // Taylor series to x^15: error below 1e-12 on -π/2..π/2.
    double p = -1.0 / 1307674368000.0;
    p = p * x2 + 1.0 / 6227020800.0;
    p = p * x2 - 1.0 / 39916800.0;
    p = p * x2 + 1.0 / 362880.0;
    p = p * x2 - 1.0 / 5040.0;
    p = p * x2 + 1.0 / 120.0;
    p = p * x2 - 1.0 / 6.0;
    p = p * x2 + 1.0;
    return p * x;
}

inline double cosTurns(double turns) {
    return sinTurns(turns + 0.25);
}

// e^x for |x| < 700.
inline double exp(double x) {
    constexpr double kLn2 = 0.69314718055994530942;
    const double n = std::floor(x / kLn2 + 0.5);
    const double r = x - n * kLn2; // |r| <= ln2 / 2
    double p = 1.0;                // Taylor series to r^13 in Horner form: 1 + r(1 + r/2(1 + r/3(...)))
    for (int k = 13; k >= 1; --k) p = 1.0 + p * r / k;
    return std::ldexp(p, static_cast<int>(n));
}

// 2^x, for note frequencies.
inline double exp2(double x) {
    return exp(x * 0.69314718055994530942);
}

} // namespace soundgen::det
