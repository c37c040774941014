#pragma once
// An object carried by a joint of an animator's rig: its place and turn are set to the joint's
// each time the animator poses (a gun in a hand, so that its muzzle, where the flash shows, is
// where the drawn gun's is). The object's own scale is kept.
//
//   {"type": "JointFollower", "animator": {"ref": "arms", "component": "SkeletonAnimator"}, "joint":
//   "weapon"}

#include "engine/engine.h"

#include <string>

namespace animation {

class SkeletonAnimator;

class JointFollower : public engine::Behaviour {
    VH_COMPONENT(JointFollower, engine::Behaviour)
public:
    engine::Ref<SkeletonAnimator> animator; // none: the first above the object
    std::string joint;

    // ---- Used by SkeletonAnimator: the joint's transform in the animator's space.
    void follow(SkeletonAnimator& from);

    static void reflect(engine::ClassBuilder<JointFollower>& c);

protected:
    void start() override;
    void onDestroy() override;

private:
    engine::Ref<SkeletonAnimator> bound_;
    int joint_ = -1;
};

} // namespace animation
