#pragma once
// The pieces soldiers are made of, shared by the whole soldier and the first-person arms:
// sleeves and trouser legs along their bones, gloved hands round a grip, boots.

#include "chargen/atlas.h"
#include "chargen/rigs.h"

#include <vector>

namespace chargen {

// A ring of a limb: `t` along the limb's bones (0 at the first joint, 1 at the second, 2 at
// the third), its radii, the bones that move it.
struct Station {
    float t, halfSide, halfFront;
    animation::SkinInfluence skin;
    float shade = 1;
};

// A tube along the joints `chain` (model positions at rest), its rings square to the bones,
// their fronts towards `front`. Texture v runs along the stations.
void limb(MeshBuilder& b, const std::vector<Vector3>& chain, const std::vector<Station>& stations,
          Vector3 front, int segments, UvRect uv, float squareness = 2);

// A gloved hand closed round a grip, at rest hanging from `wrist` (fingers down, thumb
// forward). `palmSide` is -1 for a palm facing -x (the right hand), +1 for the left. With
// `fingers` the four fingers are each modelled (for the first-person view); without, one fist.
void gloveHand(MeshBuilder& b, Vector3 wrist, float palmSide, int handBone, int forearmBone, bool fingers);

// A boot on the foot whose ankle is at `ankle`, its shaft moved by the shin, the foot by the
// foot and toe bones.
void boot(MeshBuilder& b, Vector3 ankle, int shin, int foot, int toe);

// A rounded box (a pouch, a plate) of size round `centre`, turned by `turn`, on one bone.
void roundedBox(MeshBuilder& b, Vector3 centre, Vector3 size, Quaternion turn, UvRect uv,
                animation::SkinInfluence skin, float shade = 1, float squareness = 5);

} // namespace chargen
