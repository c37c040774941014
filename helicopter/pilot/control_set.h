#pragma once
// The four controls as one value: what a source (the pilot, the assists, the autopilot) asks
// of the flight controls. Collective -1 fully down, +1 fully up; positive lateral cyclic rolls
// right; positive longitudinal cyclic pitches the nose down; positive pedal yaws the nose right.

#include "engine/object/reflection.h"

namespace Rotavex::HelicopterSimulation {

struct ControlSet {
    float collective = 0, cyclicX = 0, cyclicY = 0, pedals = 0;

    static void reflect(engine::RecordBuilder<ControlSet>& r) {
        r.name("ControlSet")
            .field("collective", &ControlSet::collective)
            .field("cyclicX", &ControlSet::cyclicX)
            .field("cyclicY", &ControlSet::cyclicY)
            .field("pedals", &ControlSet::pedals);
    }
};

} // namespace Rotavex::HelicopterSimulation
