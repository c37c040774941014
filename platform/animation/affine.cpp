/*
 * Builds, combines and inverts transforms stored as three rows of four floats, with the
 * translation in the fourth column and an implied last row 0 0 0 1. fromPose makes one from a
 * rotation and a translation, and rotation reads the quaternion back. Vectors are columns,
 * multiplied from the right.
 */
#include "animation/affine.h"

#include <cmath>

namespace animation {

// Needs a unit quaternion, as nothing here normalises it; another length would distort the matrix.
Affine Affine::fromPose(const JointPose& pose) {
    const engine::Quaternion q = pose.rotation;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const engine::Vector3 t = pose.translation;
    return {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy), t.x, //
             2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx), t.y, //
             2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy), t.z}};
}

engine::Quaternion Affine::rotation() const {
    // From the largest of the trace and the diagonal, for accuracy near half turns.
    const float trace = at(0, 0) + at(1, 1) + at(2, 2);
    engine::Quaternion q;
    if (trace > 0) {
        // A rotation's trace is 4w² - 1, so s is 4w: the identity has trace 3, s = 4 and w = 1.
        const float s = std::sqrt(trace + 1) * 2;
        q = {(at(2, 1) - at(1, 2)) / s, (at(0, 2) - at(2, 0)) / s, (at(1, 0) - at(0, 1)) / s, s / 4};
    } else if (at(0, 0) > at(1, 1) && at(0, 0) > at(2, 2)) {
        // Near a half turn w is close to zero and no divisor. About x the diagonal is 1, -1, -1,
        // giving s = 4 and x = 1.
        const float s = std::sqrt(1 + at(0, 0) - at(1, 1) - at(2, 2)) * 2;
        q = {s / 4, (at(0, 1) + at(1, 0)) / s, (at(0, 2) + at(2, 0)) / s, (at(2, 1) - at(1, 2)) / s};
    } else if (at(1, 1) > at(2, 2)) {
        const float s = std::sqrt(1 + at(1, 1) - at(0, 0) - at(2, 2)) * 2;
        q = {(at(0, 1) + at(1, 0)) / s, s / 4, (at(1, 2) + at(2, 1)) / s, (at(0, 2) - at(2, 0)) / s};
    } else {
        const float s = std::sqrt(1 + at(2, 2) - at(0, 0) - at(1, 1)) * 2;
        q = {(at(0, 2) + at(2, 0)) / s, (at(1, 2) + at(2, 1)) / s, s / 4, (at(1, 0) - at(0, 1)) / s};
    }
    return q.normalized();
}

// Holds for a rotation without scale, whose transpose is its inverse. The new translation is the
// old one turned by that transpose and negated.
Affine Affine::rigidInverse() const {
    Affine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[static_cast<size_t>(i * 4 + j)] = at(j, i);
    const engine::Vector3 t = r.transformVector(translation());
    r.m[3] = -t.x;
    r.m[7] = -t.y;
    r.m[11] = -t.z;
    return r;
}

Affine operator*(const Affine& a, const Affine& b) {
    Affine r;
    for (int row = 0; row < 3; ++row) {
        const float a0 = a.at(row, 0), a1 = a.at(row, 1), a2 = a.at(row, 2);
        for (int column = 0; column < 4; ++column)
            r.m[static_cast<size_t>(row * 4 + column)] =
                a0 * b.at(0, column) + a1 * b.at(1, column) + a2 * b.at(2, column);
        // b's implied last row adds a's translation to this column alone. The product applies b
        // first, then a.
        r.m[static_cast<size_t>(row * 4 + 3)] += a.at(row, 3);
    }
    return r;
}

} // namespace animation
