/*
 * Registers the cockpit's component classes with the engine, one call per class: the flight plan,
 * the display elements with their base and controller, then the screen overlays. It has to run
 * before a scene file that uses these classes is loaded.
 */
#include "cockpit/register_cockpit.h"

#include "cockpit/attitude/pitch_behavior.h"
#include "cockpit/attitude/roll_behavior.h"
#include "cockpit/attitude/rose_behavior.h"
#include "cockpit/dials/altitude_dial_behavior.h"
#include "cockpit/dials/fuel_behavior.h"
#include "cockpit/dials/radio_altimeter_behavior.h"
#include "cockpit/dials/rotor_speed_beavior.h"
#include "cockpit/dials/speed_dial_behavior.h"
#include "cockpit/dials/vert_speed_behavior.h"
#include "cockpit/framework/mfd_renderer_controller.h"
#include "cockpit/navigation/flight_plan_controller.h"
#include "cockpit/navigation/flight_plan_display.h"
#include "cockpit/navigation/taws_scanner_behavior.h"
#include "cockpit/screen/camera_banner.h"
#include "cockpit/screen/crash_screen.h"
#include "cockpit/screen/display_zoom.h"
#include "cockpit/screen/help_legend.h"

namespace Rotavex {

// A new cockpit class needs its header included above and a line of its own here, or scene files
// cannot create it.
void registerCockpitClasses() {
    using namespace MFD;
    engine::registerClass<HelicopterSimulation::FlightPlanController>();
    // The base is registered ahead of the elements that derive from it.
    engine::registerClass<BaseMfdRenderer>();
    engine::registerClass<MfdRendererController>();
    engine::registerClass<PitchBehavior>();
    engine::registerClass<RollBehavior>();
    engine::registerClass<RoseBehavior>();
    engine::registerClass<SpeedDialBehavior>();
    engine::registerClass<VertSpeedBehavior>();
    engine::registerClass<RotorSpeedBeavior>();
    engine::registerClass<AltitudeDialBehavior>();
    engine::registerClass<FuelBehavior>();
    engine::registerClass<RadioAltimeterBehavior>();
    engine::registerClass<FlightPlanDisplay>();
    engine::registerClass<TawsScannerBehavior>();
    engine::registerClass<DisplayZoom>();
    // The Utilities classes keep their qualifier because the using directive above brings in only
    // the MFD names.
    engine::registerClass<Utilities::HelpLegend>();
    engine::registerClass<Utilities::CameraBanner>();
    engine::registerClass<Utilities::CrashScreen>();
}

} // namespace Rotavex
