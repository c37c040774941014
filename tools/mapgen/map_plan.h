#pragma once
// What makes one map: its ground, its look, its buildings and its ten levels. The three maps
// are plans (aztec.cpp, nuke.cpp, dust.cpp); scene.cpp turns a plan into a scene file.

#include "mapgen/terrain.h"
#include "mapgen/world_builder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mapgen {

struct Look {
    Colour grass, peak;           // the terrain at its lowest and highest
    const char* ground = nullptr; // the terrain's material file under materials/
    Colour farGround;             // the plain beyond the walls
    Colour hills;                 // the hills on the horizon
    Colour wall;                  // the walls around the play area
    Colour sky, horizon, ambient, fog;
    double fogStart = 80, fogEnd = 320;
    Colour sun{1, 0.96, 0.88};
    double sunIntensity = 1;
    V3 sunRotation{50, -30, 0};
    // The enemies' uniforms, pictures under characters/uniforms/ (chargen's), handed out in turn.
    std::vector<std::string> uniforms;
};

// A group of enemies standing around a point. The first group of a level watches the player's
// spawn point (it must see it), so a player who does nothing is found.
struct Group {
    V2 at;
    bool patrol = false; // its last member walks between its post and `patrolTo`
    V2 patrolTo;
};

enum class Story { None, Drive, Trailer };

struct LevelPlan {
    V2 spawn;
    std::vector<Group> groups;
    std::vector<V2> healthKits;
    Story story = Story::None;
    V2 goal;            // story levels: where the player must go
    double goalYaw = 0; // the trailer story: how the truck at the goal stands
    std::string orders; // story levels: what the story panel says
};

inline Group guard(V2 at) {
    Group g;
    g.at = at;
    return g;
}

inline Group patrol(V2 at, V2 to) {
    Group g = guard(at);
    g.patrol = true;
    g.patrolTo = to;
    return g;
}

inline LevelPlan level(V2 spawn, std::vector<Group> groups, std::vector<V2> healthKits) {
    LevelPlan l;
    l.spawn = spawn;
    l.groups = std::move(groups);
    l.healthKits = std::move(healthKits);
    return l;
}

inline LevelPlan story(LevelPlan l, Story kind, V2 goal, double goalYaw, std::string orders) {
    l.story = kind;
    l.goal = goal;
    l.goalYaw = goalYaw;
    l.orders = std::move(orders);
    return l;
}

struct MapPlan {
    int number = 0;        // 1..3, the BaseID
    std::string place;     // how the game names the map: Aztec, Nuke, Dust
    std::string heightMap; // picture path under the scenes folder
    std::unique_ptr<Terrain> terrain;
    double playHalf = 60; // the walls stand at ±playHalf
    Look look;
    std::function<void(WorldBuilder&)> build; // the buildings, cover and props
    std::vector<LevelPlan> levels;            // ten
    bool tutorial = false;                    // the tutorial runs on level index 0
    bool jeep = false;                        // the player's rig carries the story jeep
};

MapPlan aztecPlan();
MapPlan nukePlan();
MapPlan dustPlan();

} // namespace mapgen
