#pragma once
// One level object of a map scene ("Levels/LevelN"): its spawn point, its enemies (more and
// tougher as the levels rise through the three maps), their waypoints, its health kits and, on
// the story levels, the story with its goal.

#include "mapgen/characters.h"
#include "mapgen/map_plan.h"
#include "mapgen/world_builder.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace mapgen {

// A level the generator refuses: the message says which map, level and thing.
struct PlanError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Levels count through the maps: map 1 level 1 is 0, map 3 level 10 is 29.
int enemyCount(int campaignLevel);
EnemyStats enemyStats(int campaignLevel);

struct BuiltLevel {
    Obj object;
    std::string spawnId; // the PlayerPosManager's entry
    V2 spawn;
    double spawnYaw;
    std::vector<V2> enemies, healthKits; // where they stand, for pictures of the plan
};

// Throws PlanError when a character would stand inside something, outside the play area, or
// when the first group cannot see the spawn point.
BuiltLevel buildLevel(const MapPlan& plan, int index, WorldBuilder& world);

} // namespace mapgen
