#pragma once
// A rigid 3-D transform as a 3 × 4 matrix, rows first: the rotation in the first three columns,
// the translation in the fourth. Bone palettes are arrays of these, the layout a uniform block
// takes as three vec4 rows a bone.

#include "animation/clips/joint_pose.h"

#include <array>

namespace animation {

struct Affine {
    std::array<float, 12> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

    static Affine fromPose(const JointPose& pose);

    float at(int row, int column) const { return m[static_cast<size_t>(row * 4 + column)]; }
    engine::Vector3 translation() const { return {m[3], m[7], m[11]}; }
    // The turn of the rotation part.
    engine::Quaternion rotation() const;

    engine::Vector3 transformPoint(engine::Vector3 p) const {
        return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
    }
    engine::Vector3 transformVector(engine::Vector3 v) const {
        return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[4] * v.x + m[5] * v.y + m[6] * v.z,
                m[8] * v.x + m[9] * v.y + m[10] * v.z};
    }

    // The inverse of a rotation and translation (the transpose of the rotation).
    Affine rigidInverse() const;
};

// (a * b) applies b first, then a.
Affine operator*(const Affine& a, const Affine& b);

} // namespace animation
