#pragma once
// The five guns' models, in the shop's order: the skinned meshes chargen makes, in the gun's own
// frame (the hand on the grip at the origin, the muzzle towards +z). The player's arms hold them
// in the view; the main menu's weapon shop shows the same models through the prefabs written here.

#include "mapgen/objects.h"

#include <map>
#include <string>

namespace mapgen {

constexpr int GunCount = 5;

// The gun's model object ("Model") for index 0 (pistol) .. 4 (sniper rifle), posed by the
// animator of the object `animatorId` (the arms, a soldier), or as modelled without one.
Obj gunModel(int index, const std::string& animatorId = {});

// Adds "prefabs/guns/GunModelN.json" for every gun to `files` (paths under the scenes folder).
void addGunModelPrefabs(std::map<std::string, std::string>& files);

} // namespace mapgen
