/*
 * Builds a checked joint hierarchy and turns poses into matrices. create() refuses a list that
 * breaks the order or the names; modelSpace() relies on parents standing before children to work
 * in one pass. The rest matrices are inverted once, at creation, and palette() reuses them for
 * each pose.
 */
#include "animation/skeleton.h"

#include <unordered_set>

namespace animation {

std::optional<Skeleton> Skeleton::create(std::vector<Joint> joints, std::string& error) {
    if (joints.empty()) {
        error = "a skeleton needs at least one joint";
        return std::nullopt;
    }
    std::unordered_set<std::string> names;
    for (size_t i = 0; i < joints.size(); ++i) {
        const Joint& j = joints[i];
        const std::string where = "joint " + std::to_string(i) + " (\"" + j.name + "\")";
        if (j.name.empty()) {
            error = "joint " + std::to_string(i) + " has no name";
            return std::nullopt;
        }
        if (!names.insert(j.name).second) {
            error = where + ": the name is used twice";
            return std::nullopt;
        }
        // Refusing a parent at or after its child rules out cycles, so isWithin() ends, and means
        // modelSpace() finds the parent's matrix ready.
        if (j.parent < -1 || j.parent >= static_cast<int>(i)) {
            error = where + ": its parent " + std::to_string(j.parent) + " is not an earlier joint";
            return std::nullopt;
        }
    }
    Skeleton s;
    s.joints_ = std::move(joints);
    std::vector<Affine> model;
    s.modelSpace(s.restPose(), model);
    s.inverseRest_.reserve(model.size());
    for (const Affine& m : model) s.inverseRest_.push_back(m.rigidInverse());
    return s;
}

int Skeleton::find(const std::string& name) const {
    for (size_t i = 0; i < joints_.size(); ++i)
        if (joints_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Climbs from `joint` through its parents; a joint is within itself, and a negative `joint` gives
// false.
bool Skeleton::isWithin(int joint, int ancestor) const {
    for (int j = joint; j >= 0; j = joints_[static_cast<size_t>(j)].parent)
        if (j == ancestor) return true;
    return false;
}

Pose Skeleton::restPose() const {
    Pose pose;
    pose.reserve(joints_.size());
    for (const Joint& j : joints_) pose.push_back(j.rest);
    return pose;
}

void Skeleton::modelSpace(const Pose& pose, std::vector<Affine>& model) const {
    model.resize(joints_.size());
    for (size_t i = 0; i < joints_.size(); ++i) {
        const Affine local = Affine::fromPose(pose[i]);
        const int parent = joints_[i].parent;
        model[i] = parent < 0 ? local : model[static_cast<size_t>(parent)] * local;
    }
}

// `model` comes from modelSpace(). For the rest pose each product is the identity, to rounding, so
// the mesh keeps its modelled shape.
void Skeleton::palette(const std::vector<Affine>& model, std::vector<Affine>& palette) const {
    palette.resize(joints_.size());
    for (size_t i = 0; i < joints_.size(); ++i) palette[i] = model[i] * inverseRest_[i];
}

} // namespace animation
