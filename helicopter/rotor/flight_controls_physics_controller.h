#pragma once
// The flight model: turns the control positions and the engine speed into forces and torques
// on the helicopter's rigid body, once per physics step. In order: the vortex-ring efficiency;
// main-rotor lift with its lag, spread by the cyclic over four points around the hub, with the
// rotor's reaction torque and the ground effect; the tail rotor; the pendulum torque that
// levels the fuselage under the rotor; then the physics rotor speed, which droops while lift
// builds and overspeeds while it falls.
//
// Gravity, integration, collisions, drag and mass belong to the physics engine and to
// RigidBodyController; this component only adds forces.

#include "helicopter/setup/helicopter_setup.h"
#include "physics/physics.h"

namespace Rotavex::HelicopterSimulation {

class EngineController;
class FlightControlsPositionController;

class FlightControlsPhysicsController : public engine::Behaviour {
    VH_COMPONENT(FlightControlsPhysicsController, engine::Behaviour)
public:
    engine::Ref<engine::Transform> mainRotorTransform; // hub; its up is the lift direction
    float mainRotorDiameter = 10.2f;                   // metres (D)
    engine::Ref<engine::Transform> tailRotorTransform; // hub; its right is the thrust axis
    float liftCyclicPercentage = 50;                   // share of the lift the cyclic moves
    float minimumLift = 13000;                         // N at collective -1, full engine speed
    float maximumLift = 26500;                         // N at collective +1, full engine speed
    float collectiveDamping = 1;                       // per second: lag of the actual lift
    float maximumTailRotorForce = 1000;                // N at full pedal, full engine speed
    bool rotorTorqueSimulated = true;
    float maxRotorTorque = 250;         // N·m at maximumLift
    float pendulumEffectFactor = 0.25f; // torque per newton of lift, per unit sine of tilt
    float rotorSpeedChangeFactor = 0.2f;
    float rotorSpeedDamping = 1; // per second
    HelicopterSetup::GroundEffectParameters groundEffectParameters{47.851547f, -4.2667f};
    int terrainLayers = 0; // layer mask of the ground for the ground effect; none by default
    HelicopterSetup::VortexRingStatePerameters vrsParameters{-700, 30, 0.75f, 0.5f};

    // Siblings, found at start.
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<FlightControlsPositionController> flightControlsPosition;
    engine::Ref<EngineController> engineController;

    float actualLift = 0, desiredLift = 0; // newtons
    float actualRotorSpeed = 0;            // percent: the physics rotor speed
    // What the last step applied, for instruments and telemetry.
    float rotorEfficiencyFactor = 1; // the vortex-ring efficiency
    float groundEffectForce = 0;     // newtons, 0 when no ground was in reach

    float rotorEfficiency() const;
    void processMainRotorForces(float iEfficiency);
    void processPedalsForces();
    void processPendulumTorques();
    void processGroundEffect(float iLift);
    float getRotorSpeed() const { return actualRotorSpeed; }
    // The tail-rotor hub, or 5 m behind the root without one (where the tail drag acts).
    engine::Vector3 getTailRotorPosition() const;

    static void reflect(engine::ClassBuilder<FlightControlsPhysicsController>& c);

protected:
    void start() override;
    void fixedUpdate() override;

private:
    float engineSpeed() const;
};

} // namespace Rotavex::HelicopterSimulation
