#pragma once
// Ends the flight when the helicopter crashes, and starts it again. Each physics step it judges
// the state the last step left:
//
//   - a roll or pitch past its limit, anywhere ("rolled past 90°");
//   - a rotor strike: a point of the rotor's disc within `rotorClearance` of the ground;
//   - an impact beyond the touchdown limits: the skids coming down onto the ground (below
//     `contactHeight`), or a jolt of more than `impactAcceleration` near the ground (the cabin
//     or tail meeting a slope), with a sink rate, a ground speed, a bank or a pitch past its
//     limit. An impact within them is a touchdown, whose sink rate is kept.
//
// A crash freezes the wreck where it is (its body turns kinematic), stops the engine, puts the
// autopilot off, logs "crashed: CAUSE" and keeps the cause and the figures at impact for the
// crash screen. ResetToPad puts the helicopter back where the scene started it, refuelled and
// running; ResetInAir puts it level and hovering `resetHeight` above the ground where it
// crashed, with the fuel it had.

#include "engine/engine.h"
#include "physics/physics.h"

#include <string>

namespace Rotavex::HelicopterSimulation {

class EngineController;
class FlightAutopilot;
class FlightControlsPhysicsController;
class FlightControlsPositionController;
class FuelController;
class PilotControls;
class RotorRotator;

class CrashMonitor : public engine::Behaviour {
    VH_COMPONENT(CrashMonitor, engine::Behaviour)
public:
    float maximumTouchdownSinkRate = 600;   // ft/min
    float maximumTouchdownGroundSpeed = 20; // knots
    float maximumTouchdownBank = 20;        // degrees
    float maximumTouchdownPitch = 20;       // degrees, nose up or down
    float maximumBank = 90;                 // degrees, anywhere
    float maximumPitch = 80;                // degrees, anywhere
    float rotorClearance = 0.2f;            // m between the rotor's disc and the ground
    float contactHeight = 0.3f;             // m: the skids are down below this height of the root
    float impactAcceleration = 60;          // m/s² of velocity change within one step: a jolt
    float resetHeight = 100;                // ft above the ground, for ResetInAir
    int terrainLayers = 1;                  // layer mask of the ground

    // State, readable by scripts and the screen.
    bool crashed = false;
    std::string cause;                     // what happened: "touched down at 1450 ft/min"
    float crashTime = 0;                   // game seconds
    float impactSinkRate = 0;              // ft/min, positive down
    float impactGroundSpeed = 0;           // knots
    float impactBank = 0, impactPitch = 0; // degrees: right side down, nose up
    engine::Vector3 impactPosition;        // world
    int crashes = 0;                       // since the scene started
    bool touchedDown = false;              // a touchdown within the limits since the last take-off
    float touchdownSinkRate = 0;           // ft/min of the last one, positive down

    void ResetToPad();
    void ResetInAir();

    static void reflect(engine::ClassBuilder<CrashMonitor>& c);

protected:
    void start() override;
    void fixedUpdate() override;

private:
    void crash(std::string what, engine::Vector3 velocity, float bank, float pitch);
    bool rotorStrike() const;
    void restart(engine::Vector3 position, engine::Quaternion rotation, float collective, float lift);

    engine::Ref<engine::Rigidbody> rb_;
    engine::Ref<EngineController> engine_;
    engine::Ref<FuelController> fuel_;
    engine::Ref<FlightControlsPhysicsController> rotor_;
    engine::Ref<FlightControlsPositionController> controls_;
    engine::Ref<RotorRotator> rotator_;
    engine::Ref<FlightAutopilot> autopilot_;
    engine::Ref<PilotControls> pilot_;
    engine::Vector3 startPosition_;
    engine::Quaternion startRotation_ = engine::Quaternion::identity();
    std::vector<float> startFuel_;
    engine::Vector3 lastVelocity_;
    bool airborne_ = false, sensed_ = false;
};

} // namespace Rotavex::HelicopterSimulation
