#include "chargen/rigs.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace chargen {

namespace {
animation::Skeleton made(std::vector<animation::Joint> joints) {
    std::string error;
    std::optional<animation::Skeleton> s = animation::Skeleton::create(std::move(joints), error);
    if (!s) throw std::logic_error("chargen: " + error);
    return std::move(*s);
}

animation::Joint joint(const char* name, int parent, Vector3 offset) {
    return {name, parent, {offset, Quaternion::identity()}};
}
} // namespace

// A soldier of 1.85 m: hips at 0.98 m, shoulders at 1.45 m, the arms hanging a little out
// from the body, palms in.
animation::Skeleton soldierSkeleton() {
    return made({
        joint("root", -1, {0, 0, 0}),
        joint("hips", Root, {0, 0.98f, 0}),
        joint("spine", Hips, {0, 0.12f, 0}),
        joint("chest", Spine, {0, 0.2f, 0}),
        joint("neck", Chest, {0, 0.22f, -0.01f}),
        joint("head", Neck, {0, 0.09f, 0.015f}),
        joint("upperarm.L", Chest, {-0.185f, 0.15f, -0.01f}),
        joint("forearm.L", UpperArmL, {-0.04f, -0.285f, 0}),
        joint("hand.L", ForearmL, {-0.015f, -0.255f, 0.02f}),
        joint("upperarm.R", Chest, {0.185f, 0.15f, -0.01f}),
        joint("forearm.R", UpperArmR, {0.04f, -0.285f, 0}),
        joint("hand.R", ForearmR, {0.015f, -0.255f, 0.02f}),
        joint("thigh.L", Hips, {-0.095f, -0.05f, 0}),
        joint("shin.L", ThighL, {-0.005f, -0.43f, 0.01f}),
        joint("foot.L", ShinL, {0, -0.41f, -0.02f}),
        joint("toe.L", FootL, {0, -0.06f, 0.13f}),
        joint("thigh.R", Hips, {0.095f, -0.05f, 0}),
        joint("shin.R", ThighR, {0.005f, -0.43f, 0.01f}),
        joint("foot.R", ShinR, {0, -0.41f, -0.02f}),
        joint("toe.R", FootR, {0, -0.06f, 0.13f}),
        {"weapon", HandR, weaponInHand()},
        joint("magazine", Weapon, {0, 0, 0}),
        joint("slide", Weapon, {0, 0, 0}),
    });
}

// The eye at the origin; the shoulders below it, the left one forward as a shooter stands.
// The arms are longer than the soldier's, so that the guns are held far enough out to be seen
// whole: only the forearms and hands show.
animation::Skeleton armsSkeleton() {
    return made({
        joint("eye", -1, {0, 0, 0}),
        joint("upperarm.L", Eye, {-0.17f, -0.32f, 0.1f}),
        joint("forearm.L", ArmUpperL, {-0.05f, -0.39f, 0}),
        joint("hand.L", ArmForeL, {-0.015f, -0.39f, 0.02f}),
        joint("upperarm.R", Eye, {0.22f, -0.32f, -0.05f}),
        joint("forearm.R", ArmUpperR, {0.05f, -0.39f, 0}),
        joint("hand.R", ArmForeR, {0.015f, -0.39f, 0.02f}),
        {"weapon", ArmHandR, weaponInHand()},
        joint("magazine", ArmWeapon, {0, 0, 0}),
        joint("slide", ArmWeapon, {0, 0, 0}),
    });
}

// The hand hangs along -y with its thumb forward; a grip in it runs along the thumb, and the
// barrel along the hand, tilted a little up from it as a wrist holds a gun.
animation::JointPose weaponInHand() {
    return {{-0.012f, -0.085f, 0.012f}, Quaternion::AngleAxis(78, {1, 0, 0})};
}

Quaternion euler(float x, float y, float z) {
    return Quaternion::Euler(x, y, z);
}

Frame Poser::model(int joint) const {
    Frame f{pose_[static_cast<size_t>(joint)].translation, pose_[static_cast<size_t>(joint)].rotation};
    for (int p = skeleton_.joint(joint).parent; p >= 0; p = skeleton_.joint(p).parent)
        f = Frame{pose_[static_cast<size_t>(p)].translation, pose_[static_cast<size_t>(p)].rotation} * f;
    return f;
}

void Poser::reach(int upper, int lower, int end, Vector3 target, Vector3 pole, Quaternion endRotation,
                  Vector3 restBend) {
    const int parent = skeleton_.joint(upper).parent;
    const Frame parentFrame = parent >= 0 ? model(parent) : Frame{{}, Quaternion::identity()};
    const Vector3 root = parentFrame.apply(pose_[static_cast<size_t>(upper)].translation);
    const Vector3 upperRest = restOffset(lower), lowerRest = restOffset(end);
    const float a = upperRest.magnitude(), b = lowerRest.magnitude();

    Vector3 toTarget = target - root;
    float d = toTarget.magnitude();
    const Vector3 dir = d > 1e-6f ? toTarget * (1 / d) : Vector3{0, -1, 0};
    d = std::clamp(d, std::abs(a - b) + 1e-4f, (a + b) * 0.9995f);
    // The elbow (or knee) on the circle of points a from the root and b from the target, on
    // the pole's side of the line between them.
    const float along = (d * d + a * a - b * b) / (2 * d);
    const float out = std::sqrt(std::max(0.0f, a * a - along * along));
    Vector3 side = pole - root - dir * Vector3::Dot(pole - root, dir);
    side = side.sqrMagnitude() > 1e-10f ? side.normalized() : Vector3{0, 0, 1};
    const Vector3 middle = root + dir * along + side * out;
    const Vector3 reached = root + dir * d;

    // Each bone turned from its rest direction to its new one, the rest bend's side (where the
    // middle joint goes as the limb bends) onto the new one.
    auto aim = [](Vector3 restDir, Vector3 restSide, Vector3 newDir, Vector3 newSide) {
        const Quaternion from = Quaternion::LookRotation(restDir.normalized(), restSide);
        const Quaternion to = Quaternion::LookRotation(newDir.normalized(), newSide);
        return (to * Quaternion::Inverse(from)).normalized();
    };
    const Vector3 restSide = restBend, newSide = side;

    const Quaternion upperModel = aim(upperRest, restSide, middle - root, newSide);
    pose_[static_cast<size_t>(upper)].rotation =
        (Quaternion::Inverse(parentFrame.rotation) * upperModel).normalized();
    const Quaternion lowerModel = aim(lowerRest, restSide, reached - middle, newSide);
    pose_[static_cast<size_t>(lower)].rotation = (Quaternion::Inverse(upperModel) * lowerModel).normalized();
    pose_[static_cast<size_t>(end)].rotation = (Quaternion::Inverse(lowerModel) * endRotation).normalized();
}

} // namespace chargen
