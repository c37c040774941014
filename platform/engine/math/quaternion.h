#pragma once
// Unit quaternion rotations in the world frame (+y up, +z forward, +x right, left-handed).
// Angles are degrees. A positive angle about an axis turns the way the standard Hamilton
// product q * v * q^-1 turns it: about up, forward goes to right; about right, forward goes
// down; about forward, right goes up.

#include "engine/math/vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Inverse rotation (conjugate over squared norm); a zero quaternion gives identity.
    static Quaternion Inverse(Quaternion q);
    // Smallest angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);

    // Rotation of angle degrees about axis (normalised here); a zero axis gives identity.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Rotation about z, then x, then y, each about the world axes:
    // AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    // Angles that Euler() turns back into this rotation, each in 0..360 (x in 0..90 or
    // 270..360). At x = +-90 the whole turn about the vertical is put in y and z is 0.
    Vector3 eulerAngles() const;

    // Rotation whose forward is the given direction and whose up is as close to `up` as it can
    // be. A zero forward gives identity; an up parallel to forward falls back to FromToRotation.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Shortest rotation that turns from's direction into to's.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // Interpolation along the shorter way; t clamped to 0..1 unless "Unclamped".
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Steps from toward to by at most maxDegreesDelta degrees (a negative step moves away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Unit length; a (nearly) zero quaternion gives identity.
    static Quaternion Normalize(Quaternion q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // Angle in 0..360 degrees and unit axis; the axis is right when the angle is 0.
    void ToAngleAxis(float& angle, Vector3& axis) const;
};

// Composition: (a * b) applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q assumed unit length).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w (u x v) + 2 u x (u x v), with u the vector part of q.
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

// Equal when the rotations practically coincide (dot above 1 - 1e-6). Like the usual engines
// this does not treat q and -q, the same rotation, as equal.
constexpr bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::Dot(a, b) > 1.0f - 0.000001f;
}
constexpr bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

} // namespace engine
