#pragma once
// A hierarchy of joints, parents before their children, each with its rest pose relative to its
// parent. The rest pose is the one the skinned mesh was modelled in: a bone palette turns the
// mesh's vertices from there into any other pose.

#include "animation/affine.h"
#include "animation/clips/joint_pose.h"

#include <optional>
#include <string>
#include <vector>

namespace animation {

struct Joint {
    std::string name;
    int parent = -1; // an earlier joint, or -1 for a root
    JointPose rest;
};

class Skeleton {
public:
    Skeleton() = default;

    // The skeleton of `joints`; none, and `error` saying which joint is wrong, for an empty list,
    // a parent that does not come before its child, a missing or repeated name.
    static std::optional<Skeleton> create(std::vector<Joint> joints, std::string& error);

    int jointCount() const { return static_cast<int>(joints_.size()); }
    const std::vector<Joint>& joints() const { return joints_; }
    const Joint& joint(int index) const { return joints_[static_cast<size_t>(index)]; }
    // The index of the joint of that name, -1 when there is none.
    int find(const std::string& name) const;
    // Whether `joint` is `ancestor` or lies below it.
    bool isWithin(int joint, int ancestor) const;

    Pose restPose() const;

    // Each joint's transform in the skeleton's own space (the model's): `model` gets one entry a
    // joint. `pose` must have one entry a joint.
    void modelSpace(const Pose& pose, std::vector<Affine>& model) const;
    // The bone palette: for each joint, its model-space transform in `pose` times the inverse of
    // its rest one, which takes a vertex of the rest mesh to where the pose puts it.
    void palette(const std::vector<Affine>& model, std::vector<Affine>& palette) const;

private:
    std::vector<Joint> joints_;
    std::vector<Affine> inverseRest_; // model space
};

} // namespace animation
