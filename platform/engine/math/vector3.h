/*
 * Gives positions, directions and scales in 3D their arithmetic, products, projections and
 * stepwise movement, all on plain values without shared state. Dot and Cross are the base:
 * reflection, projection and angles are built from them, and the quaternion code uses them to
 * build and apply rotations. Normalizing a very short vector yields an exact zero, which callers
 * can detect with the exact comparison operator. The argument order of Cross matters, since
 * swapping the arguments reverses the result and with it the sign of SignedAngle.
 */
#pragma once
// Three-component float vector. World frame: +y up, +z forward, +x right (left-handed).

#include <cassert>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // Places the 2D point in the z = 0 plane; xy() reverses this, and drops z for a vector that
    // has one.
    static constexpr Vector3 FromVector2(Vector2 v) { return {v.x, v.y, 0.0f}; }
    constexpr Vector2 xy() const { return {x, y}; }

    constexpr float& operator[](int i) {
        // Without asserts, any index other than 0 or 1 reaches z.
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; vectors shorter than 1e-5 give zero.
    Vector3 normalized() const {
        float m = magnitude();
        // The fallback is exactly zero, and Quaternion::LookRotation and FromToRotation compare
        // against zero() to detect a missing direction. Returning a tiny remainder here would
        // defeat those tests.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The usual component formula; in this left-handed frame Cross(up, forward) = right.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // Parallel inputs give zero, which LookRotation relies on to notice that up and forward
        // coincide. For perpendicular unit inputs the result also has unit length.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude();
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        // Removes the component along the normal twice, which flips it and leaves the rest alone.
        // This holds for a unit normal only: direction (1, -1, 0) on normal (0, 1, 0) gives (1, 1,
        // 0).
        float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y, f * normal.z + direction.z};
    }
    // Part of v along onNormal; zero when onNormal is zero.
    static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sqr = Dot(onNormal, onNormal);
        // Epsilon is the smallest denormal, so this catches just a squared length of exactly 0,
        // including one that underflowed to 0, and keeps the division below from dividing by zero.
        if (sqr < Mathf::Epsilon) return zero();
        // Dividing by the squared length lets onNormal have any non-zero length. For v = (3, 4, 0)
        // and onNormal = (0, 2, 0), f = 8 / 4 = 2 and the projection is (0, 4, 0).
        float f = Dot(v, onNormal) / sqr;
        return {onNormal.x * f, onNormal.y * f, onNormal.z * f};
    }
    static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        // A zero planeNormal projects to zero, so v is then returned unchanged.
        Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }

    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
        Vector3 d{target.x - current.x, target.y - current.y, target.z - current.z};
        float sqr = d.sqrMagnitude();
        // Returning target itself makes arrival exact, so a loop can test for equality. A negative
        // maxDistance skips the distance test, since its square would look like a valid reach, and
        // steps away from target.
        if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance)) return target;
        // From the origin toward (0, 3, 4) with maxDistance 2.5, f = 2.5 / 5 = 0.5 and the result
        // is (0, 1.5, 2).
        float f = maxDistance / std::sqrt(sqr);
        return {current.x + d.x * f, current.y + d.y * f, current.z + d.z * f};
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        // Comparing squares spares the square root for vectors already within the limit, which
        // also come back bit for bit unchanged.
        if (v.sqrMagnitude() <= maxLength * maxLength) return v;
        Vector3 n = v.normalized();
        return {n.x * maxLength, n.y * maxLength, n.z * maxLength};
    }
    // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // The clamp keeps a cosine rounded just beyond 1 or -1 inside the domain of acos, which
        // would otherwise return NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle from -> to, positive when it turns the way a positive rotation about axis does.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // The axis decides the sign and nothing else; the vectors are not projected onto its plane
        // first. From forward to right, Cross gives up, so about up the result is +90 and about
        // down -90. A zero dot counts as positive.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator*(Vector3 v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator*(float s, Vector3 v) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator/(Vector3 v, float s) {
    // The divisor is not checked; zero gives infinite or NaN components.
    return {v.x / s, v.y / s, v.z / s};
}
// Exact comparison; use Distance for tolerance.
constexpr bool operator==(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(Vector3 a, Vector3 b) {
    return !(a == b);
}

} // namespace engine
