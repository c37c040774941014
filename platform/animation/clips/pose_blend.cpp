/*
 * Combines whole poses joint by joint, scaling the layer's weight by the mask. Poses and masks are
 * indexed by joint, so they must belong to the same skeleton.
 */
#include "animation/clips/pose_blend.h"

#include "animation/skeleton.h"

namespace animation {

JointMask maskFrom(const Skeleton& skeleton, int root) {
    if (root < 0) return {};
    JointMask mask(static_cast<size_t>(skeleton.jointCount()), 0.0f);
    for (int j = 0; j < skeleton.jointCount(); ++j)
        if (skeleton.isWithin(j, root)) mask[static_cast<size_t>(j)] = 1;
    return mask;
}

namespace {
float jointWeight(float weight, const JointMask& mask, size_t j) {
    return mask.empty() ? weight : weight * mask[j];
}
} // namespace

void blendInto(Pose& out, const Pose& layer, float weight, const JointMask& mask) {
    if (weight <= 0) return;
    for (size_t j = 0; j < out.size(); ++j) {
        const float w = jointWeight(weight, mask, j);
        // At full weight the joint is copied, which skips the mix.
        if (w >= 1)
            out[j] = layer[j];
        else if (w > 0)
            out[j] = mix(out[j], layer[j], w);
    }
}

void addInto(Pose& out, const Pose& layer, const Pose& reference, float weight, const JointMask& mask) {
    if (weight <= 0) return;
    for (size_t j = 0; j < out.size(); ++j) {
        const float w = jointWeight(weight, mask, j);
        if (w <= 0) continue;
        // The turn from reference to layer in the joint's own frame: a reference of 10 degrees and
        // a layer of 30 about one axis leave 20, and weight 0.5 adds 10.
        const engine::Quaternion delta =
            engine::Quaternion::Inverse(reference[j].rotation) * layer[j].rotation;
        out[j].rotation = (out[j].rotation * nlerp(engine::Quaternion::identity(), delta, w)).normalized();
        out[j].translation += (layer[j].translation - reference[j].translation) * w;
    }
}

} // namespace animation
