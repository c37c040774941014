/*
 * Hands each component type of the helicopter simulation to the engine's class registry, so that
 * scene data can name it. One function does all of it, with one templated call per type and no
 * state of its own. A new component needs its header included here and a call of its own in the
 * list.
 */
#include "helicopter/register_helicopter.h"

#include "helicopter/airframe/rigid_body_controller.h"
#include "helicopter/autopilot/flight_autopilot.h"
#include "helicopter/cameras/horizon_follow.h"
#include "helicopter/cameras/look_in_direction_of_travel.h"
#include "helicopter/cameras/object_switcher.h"
#include "helicopter/cameras/smooth_follow.h"
#include "helicopter/controls/flight_controls_position_controller.h"
#include "helicopter/crash/crash_monitor.h"
#include "helicopter/engine/engine_controller.h"
#include "helicopter/engine/fuel_controller.h"
#include "helicopter/pilot/pilot_controls.h"
#include "helicopter/rotor/flight_controls_physics_controller.h"
#include "helicopter/rotor/rotor_rotator.h"
#include "helicopter/setup/helicopter_setup.h"
#include "helicopter/setup/object_identifiers.h"
#include "helicopter/sound/sound_controller.h"
#include "helicopter/taws/mfd_range_controller.h"
#include "helicopter/taws/taws_image_controller.h"

namespace Rotavex {

// Keeps no guard of its own: a second call runs the whole list again and relies on
// engine::registerClass accepting a type it already has.
void registerHelicopterClasses() {
    using namespace HelicopterSimulation;
    // The using-directive above lets the simulation's types go unqualified, and it ends with this
    // function.
    engine::registerClass<HelicopterSetup>();
    engine::registerClass<FlightControlsPositionController>();
    engine::registerClass<EngineController>();
    engine::registerClass<FuelController>();
    engine::registerClass<FlightControlsPhysicsController>();
    engine::registerClass<RotorRotator>();
    engine::registerClass<RigidBodyController>();
    engine::registerClass<SoundController>();
    engine::registerClass<TawsImageController>();
    engine::registerClass<MfdRangeController>();
    engine::registerClass<FlightAutopilot>();
    engine::registerClass<PilotControls>();
    engine::registerClass<CrashMonitor>();
    engine::registerClass<Utilities::smoothFollow>();
    engine::registerClass<Utilities::LookInDirectionOfTravel>();
    engine::registerClass<Utilities::ObjectSwitcher>();
    engine::registerClass<Utilities::HorizonFollow>();
    // The markers hold no data or behaviour, but other code finds scene objects by these types, so
    // they need registering too.
    engine::registerClass<ObjectIdentifiers::EngineSound>();
    engine::registerClass<ObjectIdentifiers::RotorSound>();
    engine::registerClass<ObjectIdentifiers::FlightPlan>();
    engine::registerClass<ObjectIdentifiers::TawsRenderTarget>();
}

} // namespace Rotavex
