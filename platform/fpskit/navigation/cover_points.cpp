/*
 * Registers the cover record and its component's list under their field names, the same keys the
 * scene's JSON entries use.
 */
#include "fpskit/navigation/cover_points.h"

namespace fpskit {

void CoverPoint::reflect(engine::RecordBuilder<CoverPoint>& r) {
    r.name("CoverPoint")
        .field("position", &CoverPoint::position)
        .field("shield", &CoverPoint::shield)
        .field("height", &CoverPoint::height);
}

void CoverPoints::reflect(engine::ClassBuilder<CoverPoints>& c) {
    c.field("points", &CoverPoints::points);
}

} // namespace fpskit
