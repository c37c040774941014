/*
 * Places its object on a joint of an animated skeleton. start finds the animator and the joint and
 * attaches to it; follow then copies the joint's place into the world, and onDestroy detaches
 * again.
 */
#include "animation/joint_follower.h"

#include "animation/skeleton_animator.h"

namespace animation {

void JointFollower::start() {
    SkeletonAnimator* a = animator.get();
    // Without an animator set, the nearest one among the ancestors is taken.
    for (engine::Transform* t = transform().parent(); !a && t; t = t->parent())
        a = t->gameObject()->getComponent<SkeletonAnimator>();
    if (!a || !a->rigData()) {
        engine::Log::warning("JointFollower on " + gameObject()->path() +
                             ": no animator with a rig to follow");
        return;
    }
    joint_ = a->rigData()->skeleton.find(joint);
    if (joint_ < 0) {
        engine::Log::warning("JointFollower on " + gameObject()->path() + ": the rig \"" + a->rig +
                             "\" has no joint \"" + joint + "\"");
        return;
    }
    // Set only once the joint is found, so after a failed start there is nothing to detach from.
    bound_ = a;
    a->attach(*this);
}

void JointFollower::follow(SkeletonAnimator& from) {
    if (&from != bound_.get() || joint_ < 0 || !gameObject()->activeInHierarchy()) return;
    const std::vector<Affine>& model = from.jointTransforms();
    if (static_cast<size_t>(joint_) >= model.size()) return;
    const Affine& j = model[static_cast<size_t>(joint_)];
    const engine::Transform& a = from.transform();
    // Joint transforms are relative to the animator's object, so its own transform is applied on
    // top to reach world space.
    transform().setPosition(a.TransformPoint(j.translation()));
    transform().setRotation(a.rotation() * j.rotation());
}

void JointFollower::onDestroy() {
    if (SkeletonAnimator* a = bound_.get()) a->detach(*this);
}

void JointFollower::reflect(engine::ClassBuilder<JointFollower>& c) {
    c.field("animator", &JointFollower::animator).field("joint", &JointFollower::joint);
}

} // namespace animation
