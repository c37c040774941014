#pragma once
// Cover points for the enemies: beside every solid thing tall and wide enough to hide a body
// (crates, walls, pillars, containers), spaced along each side, each with the way into its
// cover. The kit's Tactics links them to the navigation mesh and checks each against the
// threat by a ray.

#include "mapgen/objects.h"
#include "mapgen/world_builder.h"

namespace mapgen {

// The "Cover" object under the World root, with its CoverPoints.
Obj coverPoints(const WorldBuilder& world);

} // namespace mapgen
