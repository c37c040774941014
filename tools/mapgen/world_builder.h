#pragma once
// The static part of a map: buildings, walls, cover and props standing on the terrain, gathered
// in named groups under the scene's "World" root. Everything solid is remembered as a footprint,
// so that the levels can check where a character may stand and what it can see.

#include "mapgen/objects.h"
#include "mapgen/terrain.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace mapgen {

// A solid thing's outline on the ground: a rectangle turned by `yaw`, from `base` to `height`
// metres above the ground (base 0: it stands on it).
struct Footprint {
    V2 centre, half;
    double yaw = 0;
    double height = 0;
    double base = 0;
};

class WorldBuilder {
public:
    // `playHalf`: the play area is -playHalf..playHalf along x and z.
    WorldBuilder(const Terrain& ground, double playHalf);

    const Terrain& ground() const { return ground_; }
    double playHalf() const { return playHalf_; }

    // A solid box with its top `height` above the highest ground under it and its foot sunk
    // below the lowest, so it stands on any slope. Its root is unscaled and turned by yaw, so
    // part() can add more in its frame.
    void block(const std::string& group, const std::string& name, V2 centre, V2 size, double height, Colour c,
               double yaw = 0);
    // Another solid part of the latest structure, in its frame (x right, z forward, y up from
    // the root); with `solid` false a decoration.
    void part(const std::string& name, const std::string& mesh, Colour c, V3 centre, V3 size,
              bool solid = true, double yaw = 0);
    // A straight wall from one point to another.
    void wall(const std::string& group, const std::string& name, V2 from, V2 to, double height,
              double thickness, Colour c);
    // A round pillar (its collider is the square inside the circle).
    void pillar(const std::string& group, const std::string& name, V2 at, double radius, double height,
                Colour c);
    // A tree: a trunk that stops shots and walkers, and a crown that does not.
    void tree(const std::string& group, const std::string& name, V2 at, double height, Colour trunk,
              Colour crown, bool palm = false);
    // A decoration without a collider, placed on the ground at `at` (y measured from there).
    void prop(const std::string& group, const std::string& name, const std::string& mesh, Colour c, V2 at,
              double y, V3 size, double yaw = 0);
    void prop(const std::string& group, const std::string& name, const std::string& mesh, Colour c, V2 at,
              double y, V3 size, V3 euler);

    // No solid footprint within `radius` of the point, and inside the play area by that much.
    bool isFree(V2 p, double radius) const;
    // Nothing taller than `eyeHeight` stands across the line between the two points.
    bool clearSight(V2 a, V2 b, double eyeHeight = 1.3) const;
    const std::vector<Footprint>& footprints() const { return footprints_; }
    // Keeps scattered things (trees, crates) off the levels' places and sight lines.
    void reserve(V2 at, double radius);
    void reserveLine(V2 from, V2 to, double halfWidth);
    // Free, and clear of every reserved place.
    bool scatterFree(V2 p, double radius) const;
    // Calls place(spot, n) for each of the spots that is scatterFree within `radius`, n counting
    // on from `counted` over the spots taken; returns the last n.
    int scatter(const std::vector<V2>& spots, double radius, const std::function<void(V2, int)>& place,
                int counted = 0) const;
    // Something solid placed elsewhere (a level's own vehicles) that characters must avoid.
    void remember(V2 centre, V2 half, double yaw, double height, double base = 0);

    // The groups, in the order first used.
    Json groups() const;

private:
    Obj& group(const std::string& name);

    const Terrain& ground_;
    double playHalf_;
    std::vector<std::pair<std::string, Obj>> groups_;
    int latest_ = -1; // the group holding the latest structure, while parts may follow
    V2 latestAt_;
    double latestYaw_ = 0, latestBase_ = 0;
    std::vector<Footprint> footprints_;
    struct Reserved {
        V2 from, to;
        double radius;
    };
    std::vector<Reserved> reserved_;
};

} // namespace mapgen
