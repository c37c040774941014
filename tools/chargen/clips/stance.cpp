/*
 * Turns the description of a whole pose into joint moves and turns on a Poser. The trunk is set
 * first, because the legs are reached from the thighs' model positions and the gun is placed from
 * the chest's model frame. The gun's frame then gives the hands their targets on it, and the
 * magazine and slide come last, measured from the weapon joint. Later steps read model frames that
 * earlier ones have settled, so the order must stay.
 */
#include "chargen/clips/stance.h"

#include "chargen/clips/clip_baker.h"

namespace chargen {

Vector3 gripInHand(bool left) {
    const animation::JointPose w = weaponInHand();
    return left ? Vector3{-w.translation.x, w.translation.y, w.translation.z} : w.translation;
}

Quaternion supportTurn(int gun) {
    // The pistol's other hand wraps round the first, palm to its side; a long gun's handguard
    // lies along the palm, fingers round it from the left, thumb forward.
    if (gun == 0) return Quaternion::AngleAxis(-78, {1, 0, 0});
    return Quaternion::AngleAxis(75, {0, 0, 1}) * Quaternion::AngleAxis(-8, {1, 0, 0});
}

namespace {
void legTo(Poser& p, int thigh, int shin, int foot, int toe, const FootPlace& f, Vector3 kneePole) {
    const Quaternion turn = euler(f.pitch, f.yaw, 0);
    const Vector3 hip = p.model(thigh).position;
    // The knee's pole lies midway from hip to ankle, pushed out by half the sum of the foot's
    // forward and kneePole. With an unturned foot and kneePole (0, 0, 1) that is 1 ahead in z; a
    // yawed foot draws the knee round with it.
    const Vector3 pole = (hip + f.ankle) * 0.5f + (turn * Vector3{0, 0, 1} + kneePole) * 0.5f;
    p.reach(thigh, shin, foot, f.ankle, pole, turn, {0, 0, 1});
    p.turn(toe, euler(-f.toe, 0, 0));
}

} // namespace

void reachArm(Poser& p, int upper, int fore, int hand, const Frame& handFrame, float side, Vector3 elbowOut) {
    const Vector3 shoulder = p.model(upper).position;
    // Elbows out and down, behind the line to the hand.
    const Vector3 pole =
        shoulder + Vector3{side * (0.35f + elbowOut.x), -0.45f + elbowOut.y, -0.1f + elbowOut.z};
    p.reach(upper, fore, hand, handFrame.position, pole, handFrame.rotation, {0, 0, -1});
}

namespace {
void freeArm(Poser& p, int upper, int fore, Vector3 arm, Vector3 forearm) {
    p.turn(upper, euler(arm.x, arm.y, arm.z));
    p.turn(fore, euler(forearm.x, forearm.y, forearm.z));
}
} // namespace

void apply(Poser& p, const Stance& s) {
    p.move(Hips, s.hips);
    p.turn(Hips, euler(s.hipsTurn.x, s.hipsTurn.y, s.hipsTurn.z));
    p.turn(Spine, euler(s.spineTurn.x, s.spineTurn.y, s.spineTurn.z));
    p.turn(Chest, euler(s.chestTurn.x, s.chestTurn.y, s.chestTurn.z));
    p.turn(Neck, euler(s.neckTurn.x, s.neckTurn.y, s.neckTurn.z));
    p.turn(Head, euler(s.headTurn.x, s.headTurn.y, s.headTurn.z));
    legTo(p, ThighL, ShinL, FootL, ToeL, s.left, s.kneePole);
    legTo(p, ThighR, ShinR, FootR, ToeR, s.right, s.kneePole);

    const Frame chest = p.model(Chest);
    const Frame gun = chest * s.gunInChest;
    const animation::JointPose w = weaponInHand();
    const Frame weapon{w.translation, w.rotation};
    if (s.rightOnGun) {
        // The hand's frame H has to satisfy H * weapon = gun, hence gun * weapon.inverse().
        reachArm(p, UpperArmR, ForearmR, HandR, gun * weapon.inverse(), 1, s.elbowOut);
        // The gun where the stance puts it, even where the hand fell a little short.
        const Frame local = p.model(HandR).inverse() * gun;
        p.move(Weapon, local.position);
        p.turn(Weapon, local.rotation);
    } else {
        freeArm(p, UpperArmR, ForearmR, s.rightArm, s.rightForearm);
    }
    const GunLayout layout = gunLayout(s.gun);
    const Frame onGun = gun * Frame{layout.support, supportTurn(s.gun)};
    Frame palm = onGun;
    // From 0 to 1 the palm blends from the gun to leftHand; a negative leftAway gives the arm no
    // target and poses it by leftArm and leftForearm.
    if (s.leftAway > 0) {
        palm.position = lerp(onGun.position, s.leftHand.position, s.leftAway);
        palm.rotation = engine::Quaternion::Slerp(onGun.rotation, s.leftHand.rotation, s.leftAway);
    }
    if (s.leftAway >= 0) {
        // reachArm places the wrist, so the target steps back from the palm by the grip point, in
        // the palm's own turn.
        const Frame wrist = palm * Frame{gripInHand(true) * -1.0f, Quaternion::identity()};
        reachArm(p, UpperArmL, ForearmL, HandL, {wrist.position, palm.rotation}, -1,
                 {-s.elbowOut.x, s.elbowOut.y, s.elbowOut.z});
    }
    if (s.leftAway < 0) freeArm(p, UpperArmL, ForearmL, s.leftArm, s.leftForearm);

    placeGunParts(p, Magazine, Slide, p.model(Weapon), layout, s.magazineInLeftHand, palm, s.magazine,
                  s.magazineTurn, s.slide);
}

void placeGunParts(Poser& p, int magazineJoint, int slideJoint, const Frame& gun, const GunLayout& layout,
                   bool inHand, const Frame& palm, Vector3 magazine, Quaternion magazineTurn, Vector3 slide) {
    if (inHand) {
        Frame held{{}, (gun.rotation * magazineTurn).normalized()};
        // The magazine joint's origin is the gun's, so the seat offset is taken off to bring the
        // magazine's middle into the palm. Unturned, with the palm at (0, -0.3, 0.13) in gun space
        // and the rifle's seat at (0, -0.11, 0.13), the joint moves by (0, -0.19, 0).
        held.position = palm.position - held.rotation * layout.magazineSeat;
        const Frame local = gun.inverse() * held;
        p.move(magazineJoint, local.position);
        p.turn(magazineJoint, local.rotation);
    } else {
        p.move(magazineJoint, magazine);
        p.turn(magazineJoint, magazineTurn);
    }
    p.move(slideJoint, slide);
}

} // namespace chargen
