/*
 * Blends joint poses, translations in a straight line and rotations by nlerp.
 */
#include "animation/clips/joint_pose.h"

#include <cmath>

namespace animation {

engine::Quaternion nlerp(engine::Quaternion a, engine::Quaternion b, float t) {
    // q and -q are the same turn; flipping b when the dot product is negative takes the shorter
    // way.
    const float sign = engine::Quaternion::Dot(a, b) < 0 ? -1.0f : 1.0f;
    const float s = 1 - t, u = t * sign;
    engine::Quaternion q{a.x * s + b.x * u, a.y * s + b.y * u, a.z * s + b.z * u, a.w * s + b.w * u};
    const float n = std::sqrt(engine::Quaternion::Dot(q, q));
    // Too short to normalise, so a is returned.
    if (n < 1e-8f) return a;
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

JointPose mix(const JointPose& a, const JointPose& b, float t) {
    return {a.translation + (b.translation - a.translation) * t, nlerp(a.rotation, b.rotation, t)};
}

} // namespace animation
