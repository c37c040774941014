/*
 * Publishes one set of controls as named input axes, values unchanged. Taking the names from the
 * reader keeps both sides on the same axes when they are renamed; a null reader means the default
 * names.
 */
#include "helicopter/pilot/control_axes.h"

#include "helicopter/controls/flight_controls_position_controller.h"
#include "input/input.h"

namespace Rotavex::HelicopterSimulation {

void writeControlAxes(const ControlSet& c, const FlightControlsPositionController* reader) {
    engine::Input::setAxis(reader ? reader->collectiveAxis : "Collective", c.collective);
    engine::Input::setAxis(reader ? reader->cyclicXAxis : "Cyclic X", c.cyclicX);
    engine::Input::setAxis(reader ? reader->cyclicYAxis : "Cyclic Y", c.cyclicY);
    engine::Input::setAxis(reader ? reader->pedalsAxis : "Pedals", c.pedals);
}

} // namespace Rotavex::HelicopterSimulation
