#pragma once
// The airframe: configures the helicopter's rigid body, keeps its mass and centre of mass true
// to the load (empty weight, crew, cargo, fuel; refreshed once per second of game time), and
// applies the drag of the three body axes and of the tail, which turns the nose into the
// relative wind. The physics engine's own linear drag is switched off: this is the only one.
// Weights are in pounds and reach the engine in kilograms.

#include "helicopter/setup/helicopter_setup.h"
#include "physics/physics.h"

namespace Rotavex::HelicopterSimulation {

class FuelController;
class FlightControlsPhysicsController;

class RigidBodyController : public engine::Behaviour {
    VH_COMPONENT(RigidBodyController, engine::Behaviour)
public:
    static constexpr float kilograms2pounds = 2.2046225f; // pounds per kilogram

    float emptyWeight = 3208; // lb
    HelicopterSetup::dragInfo dragInfoFront{0.15f, 12.5f};
    HelicopterSetup::dragInfo dragInfoSide{0.47f, 40.4f};
    HelicopterSetup::dragInfo dragInfoTop{4, 30.75f};
    HelicopterSetup::dragInfo dragInfoTail{0.8f, 2};
    float angularDrag = 2;
    engine::Vector3 inertiaTensor{10000, 10000, 10000}; // kg·m², principal moments
    engine::Quaternion inertiaTensorRotation = engine::Quaternion::identity();
    engine::RigidbodyInterpolation interpolation = engine::RigidbodyInterpolation::Extrapolate;
    engine::CollisionDetectionMode collisionDetection = engine::CollisionDetectionMode::Discrete;
    engine::Ref<engine::Transform> emptyCenterOfMass;
    engine::Ref<engine::Transform> pilotPosition;
    float pilotWeight = 175;
    engine::Ref<engine::Transform> copilotPosition;
    float copilotWeight = 175;
    engine::Ref<engine::Transform> cargoPosition;
    float cargoWeight = 500;

    // Siblings, found at start.
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<FuelController> fuelController;
    engine::Ref<FlightControlsPhysicsController> fcPhysicsController;
    float previousUpdate = 0;     // game time of the last centre-of-mass update
    engine::Vector3 lastVelocity; // m/s
    engine::Vector3 acceleration; // m/s², world axes

    void computeCenterOfMass();
    void applyRealDrag();
    // Flat-plate drag in newtons; the density is the constant 1.225 kg/m³, so the altitude
    // does not enter.
    float dragForce(float iVelocity, const HelicopterSetup::dragInfo& iDragInfo, float iAltitude) const;
    engine::Vector3 getAcceleration() const { return acceleration; }
    // The weight the mass is made of, in pounds.
    float totalWeight() const;

    static void reflect(engine::ClassBuilder<RigidBodyController>& c);

protected:
    void start() override;
    void fixedUpdate() override;
};

} // namespace Rotavex::HelicopterSimulation
