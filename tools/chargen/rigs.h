#pragma once
// The skeletons the generator makes meshes and clips for, and the kinematics it poses them with:
// joints placed from their parents, two-bone reaches for arms and legs.
//
// Every joint's rest rotation is the identity, so that at rest each joint's axes are the
// model's (x right, y up, z forward) and a clip's turn of a joint reads in those axes.

#include "animation/animation.h"

#include <string>

namespace chargen {

using engine::Quaternion;
using engine::Vector3;

// The soldier's joints, in the skeleton's order. The gun's joints (the grip in the right
// hand, its magazine and its slide, bolt or pump) come last: the held gun is skinned to them.
enum Soldier {
    Root,
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    UpperArmL,
    ForearmL,
    HandL,
    UpperArmR,
    ForearmR,
    HandR,
    ThighL,
    ShinL,
    FootL,
    ToeL,
    ThighR,
    ShinR,
    FootR,
    ToeR,
    Weapon,
    Magazine,
    Slide,
    SoldierJoints
};

// The first-person rig: the eye, the two arms and the gun's joints.
enum Arms {
    Eye,
    ArmUpperL,
    ArmForeL,
    ArmHandL,
    ArmUpperR,
    ArmForeR,
    ArmHandR,
    ArmWeapon,
    ArmMagazine,
    ArmSlide,
    ArmsJoints
};

animation::Skeleton soldierSkeleton();
animation::Skeleton armsSkeleton();

// Where the gun sits in the right hand: the weapon joint's rest relative to the hand.
animation::JointPose weaponInHand();

// A joint's turn and place in the model's space.
struct Frame {
    Vector3 position;
    Quaternion rotation;
    Frame operator*(const Frame& local) const {
        return {position + rotation * local.position, (rotation * local.rotation).normalized()};
    }
    Frame inverse() const {
        const Quaternion r = Quaternion::Inverse(rotation);
        return {r * (position * -1.0f), r};
    }
    Vector3 apply(Vector3 p) const { return position + rotation * p; }
};

// A pose being made: local turns and moves of a skeleton's joints, and their model frames.
class Poser {
public:
    explicit Poser(const animation::Skeleton& skeleton) : skeleton_(skeleton), pose_(skeleton.restPose()) {}

    animation::Pose& pose() { return pose_; }
    const animation::Skeleton& skeleton() const { return skeleton_; }
    void turn(int joint, Quaternion local) { pose_[static_cast<size_t>(joint)].rotation = local; }
    void move(int joint, Vector3 local) { pose_[static_cast<size_t>(joint)].translation = local; }
    Vector3 restOffset(int joint) const { return skeleton_.joint(joint).rest.translation; }

    // The joint's frame in the model's space, from its parents' current pose.
    Frame model(int joint) const;

    // Turns `upper` and `lower` so that `end` (the lower's child) reaches `target` (as near as
    // the bones' lengths allow), the middle joint bending towards `pole`; then turns `end` to
    // face `endRotation` in model space. `restBend` is where the middle joint goes when the
    // limb bends from rest: forward for a knee, back for an elbow.
    void reach(int upper, int lower, int end, Vector3 target, Vector3 pole, Quaternion endRotation,
               Vector3 restBend);

private:
    const animation::Skeleton& skeleton_;
    animation::Pose pose_;
};

// Degrees about the model's axes (x right, y up, z forward): a turn about z, then x, then y.
Quaternion euler(float x, float y, float z);

} // namespace chargen
