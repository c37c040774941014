#pragma once
// A map seen from above: the ground shaded by height and everything solid, lighter the taller.
// The same drawing, with one level's spawn point, enemies and health kits marked, is how a
// level designer checks a plan (mapgen --plans DIR).

#include "mapgen/levels.h"
#include "mapgen/map_plan.h"
#include "mapgen/world_builder.h"

#include <string>

namespace mapgen {

// A PNG file's bytes, `pixels` on a side covering the play area; `level` marks one level.
std::string planPicture(const MapPlan& plan, const WorldBuilder& world, int pixels,
                        const BuiltLevel* level = nullptr, const LevelPlan* levelPlan = nullptr);

} // namespace mapgen
