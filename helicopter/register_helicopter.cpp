#include "helicopter/register_helicopter.h"

#include "helicopter/engine_controller.h"
#include "helicopter/flight_autopilot.h"
#include "helicopter/flight_controls_physics_controller.h"
#include "helicopter/flight_controls_position_controller.h"
#include "helicopter/fuel_controller.h"
#include "helicopter/helicopter_setup.h"
#include "helicopter/look_in_direction_of_travel.h"
#include "helicopter/mfd_range_controller.h"
#include "helicopter/object_identifiers.h"
#include "helicopter/object_switcher.h"
#include "helicopter/rigid_body_controller.h"
#include "helicopter/rotor_rotator.h"
#include "helicopter/smooth_follow.h"
#include "helicopter/sound_controller.h"
#include "helicopter/taws_image_controller.h"

namespace Rotavex {

void registerHelicopterClasses() {
    using namespace HelicopterSimulation;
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
    engine::registerClass<Utilities::smoothFollow>();
    engine::registerClass<Utilities::LookInDirectionOfTravel>();
    engine::registerClass<Utilities::ObjectSwitcher>();
    engine::registerClass<ObjectIdentifiers::EngineSound>();
    engine::registerClass<ObjectIdentifiers::RotorSound>();
    engine::registerClass<ObjectIdentifiers::FlightPlan>();
    engine::registerClass<ObjectIdentifiers::TawsRenderTarget>();
}

} // namespace Rotavex
