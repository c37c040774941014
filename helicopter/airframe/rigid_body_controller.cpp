/*
 * Turns the load, the body's velocity and the tail's position into mass, centre of mass and drag
 * forces on one rigid body. start looks up the sibling components and configures the body; the
 * methods that touch the body return early when it is absent. After that fixedUpdate drives the
 * work in order: the load when it is due, the drag, then the acceleration from two successive
 * velocities. dragForce changes no state, so the autopilot also calls it to predict drag.
 */
#include "helicopter/airframe/rigid_body_controller.h"

#include "helicopter/engine/fuel_controller.h"
#include "helicopter/rotor/flight_controls_physics_controller.h"

#include <cmath>

namespace Rotavex::HelicopterSimulation {

using engine::Vector3;

void RigidBodyController::start() {
    rb = getComponent<engine::Rigidbody>();
    fuelController = getComponent<FuelController>();
    fcPhysicsController = getComponent<FlightControlsPhysicsController>();
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    body->useGravity = true;
    body->isKinematic = false;
    body->drag = 0;
    body->angularDrag = angularDrag;
    body->interpolation = interpolation;
    body->collisionDetectionMode = collisionDetection;
    body->constraints = engine::RigidbodyConstraints::None;
    body->mass = totalWeight() / kilograms2pounds;
    body->setInertiaTensor(inertiaTensor);
    body->setInertiaTensorRotation(inertiaTensorRotation);
    computeCenterOfMass();
}

// Without a fuel controller the fuel counts as zero. The default weights then give 3208 + 175 +
// 175 + 500 = 4058 lb, about 1841 kg after division by kilograms2pounds.
float RigidBodyController::totalWeight() const {
    const FuelController* fuel = fuelController.get();
    return emptyWeight + pilotWeight + copilotWeight + cargoWeight +
           (fuel ? fuel->totalFuelRemaining() : 0.0f);
}

void RigidBodyController::computeCenterOfMass() {
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    const float W = totalWeight();
    body->mass = W / kilograms2pounds;
    const engine::Transform& root = transform();
    // A weight without a place acts at the root's origin.
    auto local = [&](const engine::Ref<engine::Transform>& at) {
        const engine::Transform* t = at.get();
        return root.InverseTransformPoint(t ? t->position() : root.position());
    };
    // Each position, in the root's local axes, is weighted by its load. Pounds need no conversion
    // here because they cancel in S / W. The tanks' fuelQuantity has to add up to
    // totalFuelRemaining, which is part of W, or the quotient is no longer a weighted mean.
    Vector3 S = local(emptyCenterOfMass) * emptyWeight + local(pilotPosition) * pilotWeight +
                local(copilotPosition) * copilotWeight + local(cargoPosition) * cargoWeight;
    if (const FuelController* fuel = fuelController.get())
        for (const HelicopterSetup::fuelTank& tank : fuel->fuelTanks)
            S = S + local(tank.fuelTankPosition) * tank.fuelQuantity;
    body->setCenterOfMass(S / W);
}

float RigidBodyController::dragForce(float iVelocity, const HelicopterSetup::dragInfo& iDragInfo,
                                     float) const {
    // The front's default pair multiplies to 1.875, so 30 m/s gives 1.875 * 0.5 * 1.225 * 900,
    // about 1034 N. Squaring drops the sign of the velocity, and callers have to restore the
    // direction.
    return iDragInfo.sectionArea * (iDragInfo.dragCoefficient * 0.5f * 1.225f) * iVelocity * iVelocity;
}

void RigidBodyController::applyRealDrag() {
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    const engine::Transform& root = transform();
    const Vector3 vl = root.InverseTransformDirection(body->velocity());
    const float altitude = body->position().y;
    auto signedDrag = [&](float v, const HelicopterSetup::dragInfo& info) {
        // v / fabs(v) below puts the sign back, and at zero it would be 0 / 0, so a still axis
        // returns early. The minus at each call then points the force against the motion.
        if (engine::Mathf::Approximately(v, 0)) return 0.0f;
        return dragForce(v, info, altitude) * v / std::fabs(v);
    };
    body->AddForce(root.forward() * -signedDrag(vl.z, dragInfoFront));
    body->AddForce(root.right() * -signedDrag(vl.x, dragInfoSide));
    body->AddForce(root.up() * -signedDrag(vl.y, dragInfoTop));
    // Applied away from the centre of mass, the sideways tail drag also yields a yawing moment.
    // Without the rotor controller the tail is taken to be 5 m behind the root.
    const Vector3 tailAt = fcPhysicsController ? fcPhysicsController->getTailRotorPosition()
                                               : root.position() - root.forward() * 5;
    body->AddForceAtPosition(root.right() * -signedDrag(vl.x, dragInfoTail), tailAt);
}

void RigidBodyController::fixedUpdate() {
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    const float now = engine::Time::time();
    // start has already computed the load once, so the first refresh here can wait until the game
    // time reaches 1.
    if (now - previousUpdate >= 1) {
        computeCenterOfMass();
        previousUpdate = now;
    }
    applyRealDrag();
    const Vector3 v = body->velocity();
    acceleration = (v - lastVelocity) / engine::Time::deltaTime();
    // Stored only after the difference is taken; the other way round the acceleration would be
    // zero.
    lastVelocity = v;
}

void RigidBodyController::reflect(engine::ClassBuilder<RigidBodyController>& c) {
    using Self = RigidBodyController;
    c.field("emptyWeight", &Self::emptyWeight)
        .field("dragInfoFront", &Self::dragInfoFront)
        .field("dragInfoSide", &Self::dragInfoSide)
        .field("dragInfoTop", &Self::dragInfoTop)
        .field("dragInfoTail", &Self::dragInfoTail)
        .field("angularDrag", &Self::angularDrag)
        .field("inertiaTensor", &Self::inertiaTensor)
        .field("inertiaTensorRotation", &Self::inertiaTensorRotation)
        .enumField("interpolation", &Self::interpolation, {"None", "Interpolate", "Extrapolate"})
        .enumField("collisionDetection", &Self::collisionDetection,
                   {"Discrete", "Continuous", "ContinuousDynamic", "ContinuousSpeculative"})
        .field("emptyCenterOfMass", &Self::emptyCenterOfMass)
        .field("pilotPosition", &Self::pilotPosition)
        .field("pilotWeight", &Self::pilotWeight)
        .field("copilotPosition", &Self::copilotPosition)
        .field("copilotWeight", &Self::copilotWeight)
        .field("cargoPosition", &Self::cargoPosition)
        .field("cargoWeight", &Self::cargoWeight)
        .field("rb", &Self::rb)
        .field("fuelController", &Self::fuelController)
        .field("fcPhysicsController", &Self::fcPhysicsController)
        .field("previousUpdate", &Self::previousUpdate)
        .field("lastVelocity", &Self::lastVelocity)
        .field("acceleration", &Self::acceleration);
    c.method("computeCenterOfMass", &Self::computeCenterOfMass).method("applyRealDrag", &Self::applyRealDrag);
}

} // namespace Rotavex::HelicopterSimulation
