#pragma once
// The moving and living things of a map scene: the player's rig with its five guns, the
// enemies, health kits, the story jeep, the trailer truck and the goal marker.

#include "mapgen/map_plan.h"
#include "mapgen/objects.h"

#include <string>
#include <vector>

namespace mapgen {

// How dangerous one level's enemies are.
struct EnemyStats {
    double hitPoints, damage, accuracy, reactionTime, fireInterval, sightRange, attackRange;
};

// The player: tagged "Player", with the kit's controls, motor, vitals and weapon manager, the
// game's loadout, health pickup and double-tap zoom, the head with the main camera, the five
// guns in the shop's order and, on story maps, the jeep (inactive).
Obj playerRig(const MapPlan& plan, V3 at, double yaw);

// The ids the rig's parts carry, for references from elsewhere in the scene.
inline const char* const PlayerId = "player";
inline const char* const JeepId = "jeep";
inline const char* const ArmsId = "arms";
std::string weaponId(int index); // "weapon0".."weapon4", the shop's order

// A soldier's look on `o`: a SkeletonAnimator of the soldier's rig (playing `clip` from `time`), its
// body in `uniform` (a picture of characters/uniforms/) and gun `gunIndex` in its hands.
void dressSoldier(Obj& o, const std::string& uniform, int gunIndex, const std::string& clip, double time = 0);

// An enemy standing at `at`, facing `yaw`, in `uniform`; `patrol` lists waypoint ids (empty: it
// stands guard).
Obj enemy(const std::string& name, const std::string& uniform, V3 at, double yaw, const EnemyStats& stats,
          const std::vector<std::string>& patrol);

// A health kit (tag "HeathKit", a trigger) on the ground at `at`.
Obj healthKit(const std::string& name, V3 at);

// The goal of a story task: a trigger the player must enter, with a beacon seen from afar.
Obj storyGoal(const std::string& id, V3 at);

// The trailer story's trucks: a cab with its trailer, and a trailer standing alone.
Obj trailerTruck(const std::string& id, V3 at, double yaw);
Obj staticTrailer(const std::string& id, V3 at, double yaw);

} // namespace mapgen
