#pragma once
// Places to take cover, as the map generator marks them: a point on the ground beside something
// solid (a crate, a wall, a pillar), the way from it into the cover (`shield`: the cover stands
// between the point and threats that way) and how tall the cover is. Any number of CoverPoints
// may sit in the loaded scenes; the world's Tactics reads them all once the navigation mesh is
// built and keeps those on the mesh.
//
//   {"type": "CoverPoints", "points": [{"position": [4, 0, 2], "shield": [0, 0, 1], "height": 2.4}]}

#include "engine/engine.h"

#include <vector>

namespace fpskit {

struct CoverPoint {
    engine::Vector3 position;
    engine::Vector3 shield{0, 0, 1}; // horizontal, toward the cover
    float height = 2;                // metres of cover above the point

    static void reflect(engine::RecordBuilder<CoverPoint>& r);
};

class CoverPoints : public engine::Behaviour {
    VH_COMPONENT(CoverPoints, engine::Behaviour)
public:
    std::vector<CoverPoint> points;

    static void reflect(engine::ClassBuilder<CoverPoints>& c);
};

} // namespace fpskit
