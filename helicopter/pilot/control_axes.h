#pragma once
// The four input axes the flight controls read (FlightControlsPositionController's axis names,
// or the defaults without one): where every source's controls end up.

#include "helicopter/pilot/control_set.h"

namespace Rotavex::HelicopterSimulation {

class FlightControlsPositionController;

void writeControlAxes(const ControlSet& controls, const FlightControlsPositionController* reader);

} // namespace Rotavex::HelicopterSimulation
