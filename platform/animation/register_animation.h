#pragma once
// Registers the animation components (SkeletonAnimator, SkinnedModel, JointFollower) and the
// drawing classes they use.
// Call once at start-up.

namespace animation {

void registerAnimationClasses();

} // namespace animation
