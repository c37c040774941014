/*
 * Registers the render classes first and then the animation components, so that one call at
 * start-up covers both.
 */
#include "animation/register_animation.h"

#include "animation/joint_follower.h"
#include "animation/skeleton_animator.h"
#include "animation/skinning/skinned_model.h"
#include "render/render.h"

namespace animation {

void registerAnimationClasses() {
    engine::registerRenderClasses();
    engine::registerClass<SkeletonAnimator>();
    engine::registerClass<SkinnedModel>();
    engine::registerClass<JointFollower>();
}

} // namespace animation
