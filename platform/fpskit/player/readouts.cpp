/*
 * Lists the readouts' numbers under their field names for the engine's class builder, one call per
 * class.
 */
#include "fpskit/player/readouts.h"

namespace fpskit {

void HealthReadout::reflect(engine::ClassBuilder<HealthReadout>& c) {
    c.field("hitPoints", &HealthReadout::hitPoints);
}

void AmmoReadout::reflect(engine::ClassBuilder<AmmoReadout>& c) {
    c.field("loaded", &AmmoReadout::loaded).field("reserve", &AmmoReadout::reserve);
}

} // namespace fpskit
