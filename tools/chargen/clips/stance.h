#pragma once
// A soldier's whole pose by what it does rather than by joint: where the hips are and how the
// trunk bends, where each foot stands, where the gun is held (the right hand on its grip, the
// left on its handguard, or away on an errand), and the gun's moving parts. The arms and legs
// are then reached to their targets.

#include "chargen/gun_meshes.h"
#include "chargen/rigs.h"

namespace chargen {

struct FootPlace {
    Vector3 ankle;   // model space
    float pitch = 0; // degrees, the toe down
    float toe = 0;   // degrees, the toe bent up at the ball
    float yaw = 0;   // degrees, the toe out
};

struct Stance {
    Vector3 hips{0, 0.98f, 0};
    Vector3 hipsTurn, spineTurn, chestTurn, neckTurn, headTurn; // degrees about x, y, z (Euler)
    FootPlace left{{-0.1f, 0.09f, 0.02f}, 0, 0, -6}, right{{0.1f, 0.09f, -0.02f}, 0, 0, 6};
    Vector3 kneePole{0, 0, 1}; // which way the knees point, besides forward

    int gun = 2;      // which gun is held (its grip and handguard)
    Frame gunInChest; // the gun's frame in the chest's
    // The left hand: on the gun's support (0) or at `leftHand` (1), or between.
    float leftAway = 0;
    Frame leftHand;                    // model space, the hand's palm (its grip point)
    bool rightOnGun = true;            // false: the right arm hangs by `rightArm`
    Vector3 leftArm, rightArm;         // free arms: upper-arm turns (degrees) ...
    Vector3 leftForearm, rightForearm; // ... and forearm turns
    Vector3 magazine, slide;           // the gun's parts moved from their seat, gun space
    Quaternion magazineTurn;
    bool magazineInLeftHand = false; // the magazine follows the left hand (a reload)
    Vector3 elbowOut{0, 0, 0};       // pushes the elbows' pole out (metres)
};

// The hand's grip point in its own frame (the left hand mirrors the right's).
Vector3 gripInHand(bool left);
// How the left hand turns to hold the gun's support, in the gun's frame.
Quaternion supportTurn(int gun);

void apply(Poser& p, const Stance& s);

// The gun's moving parts, `gun` the weapon joint's model frame: the magazine moved from its
// seat by `magazine` and `magazineTurn`, or, `inHand`, turned with the gun by `magazineTurn`
// and its middle in `palm`; the slide, bolt or pump moved by `slide`.
void placeGunParts(Poser& p, int magazineJoint, int slideJoint, const Frame& gun, const GunLayout& layout,
                   bool inHand, const Frame& palm, Vector3 magazine, Quaternion magazineTurn, Vector3 slide);

// Reaches an arm's wrist to `handFrame` (the hand joint's frame), the elbow out to `side` (-1
// left, 1 right) and down, pushed further by `elbowOut`.
void reachArm(Poser& p, int upper, int fore, int hand, const Frame& handFrame, float side,
              Vector3 elbowOut = {});

} // namespace chargen
