#pragma once
// The look of the five guns, in the shop's order: boxes and cylinders in the gun's own frame,
// the hand on the grip at the origin, the muzzle towards +z. The player's rig holds them in its
// view; the main menu's weapon shop shows the same models through the prefabs written here.

#include "mapgen/objects.h"

#include <map>
#include <string>

namespace mapgen {

constexpr int GunCount = 5;

// The gun's model object ("Model") for index 0 (pistol) .. 4 (sniper rifle).
Obj gunModel(int index);

// Adds "prefabs/guns/GunModelN.json" for every gun to `files` (paths under the scenes folder).
void addGunModelPrefabs(std::map<std::string, std::string>& files);

} // namespace mapgen
