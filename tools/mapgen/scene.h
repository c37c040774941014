#pragma once
// A map plan into its scene file "MyGameSceneN": the stand-by managers, the look, the world, the
// player, the ten levels with their controller and spawn manager, and the mission prefab.

#include "mapgen/map_plan.h"

#include <map>
#include <string>

namespace mapgen {

// Files by their path under the scenes folder ("MyGameScene1.json", "terrain/aztec.png").
using Files = std::map<std::string, std::string>;

// Adds the scene and its height map to `scenes`, and with `plans` a picture of each level from
// above ("map1-level1.png"). Empty on success, else why the plan was refused.
std::string buildMapScene(MapPlan& plan, Files& scenes, Files* plans = nullptr);

} // namespace mapgen
