#pragma once
// One joint's place relative to its parent: a turn, then a move. Poses carry no scale: the
// soldiers' bones keep their lengths, and rigid joints keep inverses cheap and exact.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

#include <vector>

namespace animation {

struct JointPose {
    engine::Vector3 translation;
    engine::Quaternion rotation;
};

// A whole skeleton's pose, one entry a joint in the skeleton's order.
using Pose = std::vector<JointPose>;

// The rotation between a and b by t along the shorter way, normalised: for the small steps
// between keys and the blends of poses, this is as good as a slerp and several times cheaper.
engine::Quaternion nlerp(engine::Quaternion a, engine::Quaternion b, float t);

// a + (b - a) * t for both parts.
JointPose mix(const JointPose& a, const JointPose& b, float t);

} // namespace animation
