#include "mapgen/cover.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mapgen {

namespace {
constexpr double MinHeight = 1.4;  // metres: hides the chest of a standing body
constexpr double MaxBase = 0.3;    // metres: solid from the ground up
constexpr double MinWidth = 0.8;   // metres of side to hide behind
constexpr double Standoff = 0.6;   // metres out from the side: the body's radius and a little
constexpr double Spacing = 2;      // metres between points along a side
constexpr double MinApart = 0.9;   // metres between two points
constexpr double LongestSide = 40; // the boundary walls are not cover
} // namespace

Obj coverPoints(const WorldBuilder& world) {
    std::vector<V2> taken;
    Json points = Json::array();
    for (const Footprint& f : world.footprints()) {
        if (f.height < MinHeight || f.base > MaxBase || std::max(f.half.x, f.half.z) * 2 > LongestSide)
            continue;
        const V2 ax = along(f.yaw + 90), az = along(f.yaw);
        // The four sides: outward in the footprint's frame, and the half length along it.
        const struct { double nx, nz; } sides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& side : sides) {
            const double along = side.nx != 0 ? f.half.z : f.half.x;
            const double out = side.nx != 0 ? f.half.x : f.half.z;
            if (along * 2 < MinWidth) continue;
            const int count = std::max(1, static_cast<int>(std::floor((along * 2 - 0.8) / Spacing)) + 1);
            for (int i = 0; i < count; ++i) {
                const double t = count == 1 ? 0 : -along + 0.4 + (along * 2 - 0.8) * i / (count - 1);
                // Local: out along the normal, t along the side.
                const double lx = side.nx * (out + Standoff) + (side.nx == 0 ? t : 0);
                const double lz = side.nz * (out + Standoff) + (side.nz == 0 ? t : 0);
                const V2 p = f.centre + ax * lx + az * lz;
                if (!world.isFree(p, 0.3)) continue;
                if (std::any_of(taken.begin(), taken.end(), [&](V2 q) { return distance(p, q) < MinApart; }))
                    continue;
                taken.push_back(p);
                const V2 shield = ax * -side.nx + az * -side.nz;
                Json point;
                point["position"] = vec(p.x, world.ground().heightAt(p), p.z);
                point["shield"] = vec(shield.x, 0, shield.z);
                point["height"] = rounded(f.height - f.base);
                points.push_back(point);
            }
        }
    }
    Json c = component("CoverPoints");
    c["points"] = points;
    return Obj("Cover").add(c);
}

} // namespace mapgen
