/*
 * Applies the rotor, ground, pedal and pendulum forces to the helicopter's rigid body in each
 * physics step. Control positions and engine speed come from sibling components found at start,
 * and the formulas for lift, efficiency and ground effect come from RotorModel. The main rotor
 * step runs first because it updates actualLift, which the pendulum torque and the rotor speed
 * then use. Lift, rotor speed and the other results stay in fields, where the next step's easing
 * picks up the first two.
 */
#include "helicopter/rotor/flight_controls_physics_controller.h"

#include "helicopter/controls/flight_controls_position_controller.h"
#include "helicopter/engine/engine_controller.h"
#include "helicopter/rotor/rotor_model.h"

#include <cmath>

namespace Rotavex::HelicopterSimulation {

using engine::Mathf;
using engine::Vector3;

void FlightControlsPhysicsController::start() {
    rb = getComponent<engine::Rigidbody>();
    flightControlsPosition = getComponent<FlightControlsPositionController>();
    engineController = getComponent<EngineController>();
}

float FlightControlsPhysicsController::engineSpeed() const {
    // Without an engine controller the speed counts as 0, which also removes the pedal force.
    const EngineController* engine = engineController.get();
    return engine ? engine->actualEngineSpeed : 0.0f;
}

float FlightControlsPhysicsController::rotorEfficiency() const {
    const engine::Rigidbody* body = rb.get();
    // Without a body there is no velocity to judge, so the efficiency is the neutral 1.
    return body ? RotorModel::vortexRingEfficiency(body->velocity(), vrsParameters) : 1.0f;
}

void FlightControlsPhysicsController::fixedUpdate() {
    if (!rb) return;
    const float e = rotorEfficiency();
    rotorEfficiencyFactor = e;
    processMainRotorForces(e);
    processPedalsForces();
    processPendulumTorques();
    // Uses the lifts just computed, so it has to follow processMainRotorForces.
    const float target =
        RotorModel::rotorSpeedTarget(desiredLift, actualLift, engineSpeed(), rotorSpeedChangeFactor);
    actualRotorSpeed = Mathf::Lerp(actualRotorSpeed, target, rotorSpeedDamping * engine::Time::deltaTime());
}

void FlightControlsPhysicsController::processMainRotorForces(float iEfficiency) {
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    const FlightControlsPositionController* controls = flightControlsPosition.get();
    // Missing controls read as centred, which for the collective is the middle of its travel and
    // not fully down.
    const float c = controls ? controls->collectivePosition : 0.0f;
    const float cx = controls ? controls->cyclicXPosition : 0.0f;
    const float cy = controls ? controls->cyclicYPosition : 0.0f;

    desiredLift = RotorModel::desiredLift(engineSpeed(), c, minimumLift, maximumLift, iEfficiency);
    // The forces below use this eased lift, so a sudden collective change builds up over several
    // steps.
    actualLift = Mathf::Lerp(actualLift, desiredLift, collectiveDamping * engine::Time::deltaTime());
    const float L = actualLift;
    const RotorModel::LiftPoints lift = RotorModel::liftPoints(L, liftCyclicPercentage, cx, cy);

    Vector3 u, hub, r, fw;
    if (const engine::Transform* rotor = mainRotorTransform.get()) {
        u = rotor->up();
        hub = rotor->position();
        r = rotor->right();
        fw = rotor->forward();
    } else {
        // Without a rotor transform the body's own axes and its centre of mass stand in for the
        // hub.
        u = transform().up();
        r = transform().right();
        fw = transform().forward();
        hub = body->worldCenterOfMass();
    }
    // A quarter of the diameter is half the blade radius: a 10 m rotor gets its four outer points
    // 2.5 m from the hub. Unequal lift on opposite points is what rolls and pitches the body.
    const float arm = mainRotorDiameter / 4;
    body->AddForceAtPosition(u * lift.right, hub + r * arm);
    body->AddForceAtPosition(u * lift.left, hub - r * arm);
    body->AddForceAtPosition(u * lift.front, hub + fw * arm);
    body->AddForceAtPosition(u * lift.back, hub - fw * arm);
    body->AddForceAtPosition(u * lift.centre, hub);

    if (rotorTorqueSimulated)
        body->AddRelativeTorque(
            {0, RotorModel::reactionTorque(L, minimumLift, maximumLift, maxRotorTorque), 0});
    processGroundEffect(L);
}

void FlightControlsPhysicsController::processGroundEffect(float iLift) {
    // Cleared before the early returns, so a step without ground in reach reports 0 instead of the
    // previous force.
    groundEffectForce = 0;
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    const engine::Transform* rotor = mainRotorTransform.get();
    const Vector3 origin = rotor ? rotor->position() : body->worldCenterOfMass();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, Vector3::down(), 2 * mainRotorDiameter,
                                  static_cast<uint32_t>(terrainLayers), hit))
        return;
    // Without a hub the ray starts at the centre of mass, about 3.5 m below a rotor.
    const float h = rotor ? hit.distance : hit.distance + 3.5f;
    const float g = RotorModel::groundEffectPercent(h, mainRotorDiameter, groundEffectParameters);
    // The factor is a percentage of lift: 20000 N at 10 percent adds 2000 N, directed straight up
    // in the world whatever the rotor's tilt.
    groundEffectForce = iLift * g / 100;
    body->AddForce({0, groundEffectForce, 0});
}

void FlightControlsPhysicsController::processPedalsForces() {
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    const FlightControlsPositionController* controls = flightControlsPosition.get();
    const float p = controls ? controls->pedalsPosition : 0.0f;
    // Scales with engine speed, not actualRotorSpeed: full pedal at 50 percent gives half the
    // maximum force.
    const float F = maximumTailRotorForce * p * engineSpeed() / 100;
    // Positive pedal pushes the tail to its left, which swings the nose right. Without a tail
    // transform the same force becomes a yaw torque, as if on a 10 m arm.
    if (const engine::Transform* tail = tailRotorTransform.get())
        body->AddForceAtPosition(tail->right() * -F, tail->position());
    else
        body->AddRelativeTorque({0, F * 10, 0});
}

void FlightControlsPhysicsController::processPendulumTorques() {
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    const Vector3 e = transform().eulerAngles();
    // Folds the 0 to 360 Euler angle into a signed one: an x of 350 becomes 10 degrees nose up.
    const float pitch = Mathf::DeltaAngle(0, -e.x); // positive nose up
    const float roll = Mathf::DeltaAngle(0, -e.z);  // positive right side down
    const engine::Transform* rotor = mainRotorTransform.get();
    // Measured against the rotor's mounting tilt, so a pitch equal to that tilt gives no torque.
    // The difference needs no folding because the sine repeats every 360 degrees.
    const float theta = rotor ? pitch - rotor->localEulerAngles().x : pitch;
    // Proportional to lift, so the righting effect vanishes when the rotor carries nothing.
    const float K = pendulumEffectFactor * actualLift;
    body->AddRelativeTorque({K * std::sin(theta * RotorModel::radiansPerDegree), 0,
                             K * std::sin(roll * RotorModel::radiansPerDegree)});
}

Vector3 FlightControlsPhysicsController::getTailRotorPosition() const {
    if (const engine::Transform* tail = tailRotorTransform.get()) return tail->position();
    // Without a tail transform, a point 5 m behind the root is used.
    return transform().position() - transform().forward() * 5;
}

void FlightControlsPhysicsController::reflect(engine::ClassBuilder<FlightControlsPhysicsController>& c) {
    using Self = FlightControlsPhysicsController;
    c.field("mainRotorTransform", &Self::mainRotorTransform)
        .field("mainRotorDiameter", &Self::mainRotorDiameter)
        .field("tailRotorTransform", &Self::tailRotorTransform)
        .field("liftCyclicPercentage", &Self::liftCyclicPercentage)
        .field("minimumLift", &Self::minimumLift)
        .field("maximumLift", &Self::maximumLift)
        .field("collectiveDamping", &Self::collectiveDamping)
        .field("maximumTailRotorForce", &Self::maximumTailRotorForce)
        .field("rotorTorqueSimulated", &Self::rotorTorqueSimulated)
        .field("maxRotorTorque", &Self::maxRotorTorque)
        .field("pendulumEffectFactor", &Self::pendulumEffectFactor)
        .field("rotorSpeedChangeFactor", &Self::rotorSpeedChangeFactor)
        .field("rotorSpeedDamping", &Self::rotorSpeedDamping)
        .field("groundEffectParameters", &Self::groundEffectParameters)
        .field("terrainLayers", &Self::terrainLayers)
        .field("vrsParameters", &Self::vrsParameters)
        .field("rb", &Self::rb)
        .field("flightControlsPosition", &Self::flightControlsPosition)
        .field("engineController", &Self::engineController)
        .field("actualLift", &Self::actualLift)
        .field("desiredLift", &Self::desiredLift)
        .field("actualRotorSpeed", &Self::actualRotorSpeed)
        .field("rotorEfficiencyFactor", &Self::rotorEfficiencyFactor)
        .field("groundEffectForce", &Self::groundEffectForce);
    // processMainRotorForces already calls processGroundEffect, so invoking both by name in one
    // step would add the ground force twice.
    c.method("processMainRotorForces", &Self::processMainRotorForces)
        .method("processPedalsForces", &Self::processPedalsForces)
        .method("processPendulumTorques", &Self::processPendulumTorques)
        .method("processGroundEffect", &Self::processGroundEffect);
}

} // namespace Rotavex::HelicopterSimulation
