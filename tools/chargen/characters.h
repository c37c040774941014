#pragma once
// Every file the generator writes, by path under the scenes folder.

#include <map>
#include <string>

namespace chargen {

using Files = std::map<std::string, std::string>;

// "characters/soldier.rig.json", "characters/soldier.mesh.json", "characters/arms.rig.json",
// "characters/arms.mesh.json", "characters/guns/gunN.mesh.json" (N 0..4, the shop's order)
// and "characters/uniforms/NAME.png".
Files characterFiles();

} // namespace chargen
