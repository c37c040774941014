/*
 * Plain value arithmetic on an x/y pair: operators, interpolation, clamped movement and angles in
 * degrees. Lengths build on sqrMagnitude, and the movement and clamping helpers compare squared
 * lengths first, so the square root is taken when a result really needs it. Code that needs
 * std::sqrt or std::acos is not constexpr, while the rest can run at compile time. Scalar work
 * such as clamping and sign choice goes through Mathf, so its edge cases carry over here.
 */
#pragma once
// Two-component float vector for screen positions, widget sizes and planar maths.

#include <cassert>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    constexpr float& operator[](int i) {
        // The range check vanishes when NDEBUG is defined; any index other than 0 then reaches y.
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; vectors shorter than 1e-5 give zero.
    Vector2 normalized() const {
        float m = magnitude();
        // A NaN length fails this comparison too, so such a vector becomes zero instead of
        // spreading NaN.
        return m > 1e-5f ? Vector2{x / m, y / m} : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        // Division by zero is not caught: components become infinite or NaN under IEEE arithmetic.
        x /= s;
        y /= s;
        return *this;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // z of the 3D cross product: positive when b lies counter-clockwise of a.
    static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.magnitude(); }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        // A t outside 0..1 extrapolates: from 0 to 10 with t = 1.5 gives 15.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        // The normal must have unit length, or the result is scaled wrongly. Direction (1, -1) on
        // normal (0, 1) has dot -1, so f = 2 and the result is (1, 1).
        float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
    // A quarter turn counter-clockwise with the length kept: (1, 0) becomes (0, 1).
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
        Vector2 d{target.x - current.x, target.y - current.y};
        float sqr = d.sqrMagnitude();
        // The zero test prevents a division by zero below. The sign test is needed because
        // squaring hides a negative maxDistance, which is meant to fall through and move away from
        // target.
        if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance)) return target;
        float dist = std::sqrt(sqr);
        // From (0, 0) toward (3, 4) with maxDistance 2, dist is 5 and the result is (1.2, 1.6).
        return {current.x + d.x / dist * maxDistance, current.y + d.y / dist * maxDistance};
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        if (v.sqrMagnitude() <= maxLength * maxLength) return v;
        // An over-long vector that is still shorter than 1e-5 normalizes to zero, so it comes back
        // as zero rather than with length maxLength.
        Vector2 n = v.normalized();
        return {n.x * maxLength, n.y * maxLength};
    }
    // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine slightly past 1 for parallel vectors, where acos would
        // return NaN; hence the clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when to lies counter-clockwise of from.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // Sign(0) is 1, so exactly opposite vectors give +180. From (0, 1) to (1, 0) the cross
        // product is -1, giving -90.
        return Angle(from, to) * Mathf::Sign(Cross(from, to));
    }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator*(Vector2 v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, Vector2 v) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator/(Vector2 v, float s) {
    return {v.x / s, v.y / s};
}
// Exact comparison; use Distance or Approximately for tolerance.
constexpr bool operator==(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}

} // namespace engine
