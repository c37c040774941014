/*
 * Holds a damped-spring smoothing step and conversions from float to int or text. The int
 * conversions work in double and end in saturate, so NaN gives 0 and values out of range stop at
 * the int limits.
 */
#include "engine/math/mathf.h"

#include <climits>
#include <cstdio>

namespace engine {

// Advances a critically damped spring by one step. velocity is state carried between calls, so the
// caller passes the same variable each time; it stays unchanged when deltaTime is not positive.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    // The lower bound keeps the division for omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Polynomial stand-in for exp(-x), accurate enough for the spring and cheap.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance caps the speed; the target is then moved closer to match.
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

namespace {

// Converts an already integral value to int without undefined behaviour at the edges.
int saturate(double v) {
    // Tested first, because NaN fails both comparisons below and casting it to int is undefined.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

} // namespace

int Mathf::RoundToInt(float v) {
    double d = v;
    double r = std::round(d);
    // Ties go to the even neighbour: 2.5 gives 2 * round(1.25) = 2, where std::round alone gives
    // 3, and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(d - std::trunc(d)) == 0.5) r = 2.0 * std::round(d / 2.0);
    return saturate(r);
}

int Mathf::FloorToInt(float v) {
    return saturate(std::floor(static_cast<double>(v)));
}

int Mathf::CeilToInt(float v) {
    return saturate(std::ceil(static_cast<double>(v)));
}

std::string Mathf::IntegerText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0.0f ? "Infinity" : "-Infinity";
    double t = std::trunc(static_cast<double>(v));
    if (t == 0.0) return "0"; // also drops the sign of -0.5 -> -0
    // The largest float prints as 39 digits, so 64 characters hold it with sign and terminator.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", t);
    return buffer;
}

} // namespace engine
