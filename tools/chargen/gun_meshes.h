#pragma once
// The five guns, in the shop's order (pistol, submachine gun, assault rifle, shotgun, sniper
// rifle), as skinned meshes in their own space: the hand's grip at the origin, the muzzle
// towards +z, up +y. Bone 0 is the gun ("weapon"), bone 1 its magazine, bone 2 what a hand
// works between shots or in a reload: the pistol's slide, the charging handle or bolt, the
// shotgun's pump. Coloured by vertex: no picture.

#include "animation/skinning/model_mesh.h"

namespace chargen {

constexpr int GunCount = 5;

// `far`: a lighter version for one seen small (made for the assault rifle, the soldiers' gun;
// the others are the same either way).
animation::ModelMesh gunMesh(int index, bool far = false);

// Where on the gun the other things are, in the gun's space.
struct GunLayout {
    engine::Vector3 support;      // the other hand's hold (the handguard, the pump; the pistol's grip hand)
    engine::Vector3 magazineOut;  // where the magazine goes when pulled out
    engine::Vector3 magazineSeat; // the magazine's middle, where a hand takes it
    engine::Vector3 slideTravel;  // how far the slide, bolt or pump moves when worked
    engine::Vector3 muzzle;
    float stock; // z of the stock's end (the shoulder), 0 for the pistol
};
GunLayout gunLayout(int index);

} // namespace chargen
