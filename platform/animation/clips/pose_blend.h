#pragma once
// Combining whole poses: a weighted mix, a mix over part of the body, and additive layers that
// add a clip's movement from its first frame onto a pose (a flinch or a recoil over whatever
// the body is doing).

#include "animation/clips/joint_pose.h"

#include <vector>

namespace animation {

class Skeleton;

// Per-joint weights 0..1 for a layer; empty means the whole body.
using JointMask = std::vector<float>;

// 1 for `root` and every joint below it, 0 elsewhere: the upper body from the spine up. A root
// the skeleton lacks (-1, as find gives it) is the whole body.
JointMask maskFrom(const Skeleton& skeleton, int root);

// out[j] = mix(out[j], layer[j], weight × mask[j]).
void blendInto(Pose& out, const Pose& layer, float weight, const JointMask& mask);

// out[j] gains, by weight × mask[j], the turn and move that takes reference[j] to layer[j]
// (turns are applied in the joint's own frame, after the pose's own).
void addInto(Pose& out, const Pose& layer, const Pose& reference, float weight, const JointMask& mask);

} // namespace animation
