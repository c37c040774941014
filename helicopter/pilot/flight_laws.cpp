#include "helicopter/pilot/flight_laws.h"

#include "helicopter/airframe/rigid_body_controller.h"
#include "helicopter/engine/engine_controller.h"
#include "helicopter/rotor/flight_controls_physics_controller.h"
#include "helicopter/rotor/rotor_model.h"

#include <algorithm>
#include <cmath>

namespace Rotavex::HelicopterSimulation {

using engine::Mathf;
using engine::Vector3;
using namespace RotorModel;

namespace {
constexpr float Gravity = 9.81f;
// Gains, tuned on the default machine: per second unless marked.
constexpr float ClimbGain = 1.0f;           // lift (as acceleration) per m/s of climb-rate error
constexpr float ClimbDamping = 1.0f;        // lift (as acceleration) per m/s² of vertical acceleration
constexpr float VelocityGain = 0.45f;       // acceleration per m/s of velocity error
constexpr float MaximumAcceleration = 2.0f; // m/s², horizontal
constexpr float AttitudeGain = 1.6f;        // cyclic per radian of attitude error
constexpr float AttitudeRateGain = 0.5f;    // cyclic per radian per second
constexpr float HeadingGain = 1.4f;         // pedal per radian of heading error
constexpr float HeadingRateGain = 0.6f;     // pedal per radian per second
constexpr float HeadingTrimGain = 0.2f;     // its integral
constexpr float TurnRateGain = 1.5f;        // pedal per radian per second of turn-rate error
} // namespace

bool FlightLaws::bind(engine::GameObject& root) {
    root_ = &root.transform();
    rb_ = root.getComponent<engine::Rigidbody>();
    engine_ = root.getComponent<EngineController>();
    rotor_ = root.getComponent<FlightControlsPhysicsController>();
    airframe_ = root.getComponent<RigidBodyController>();
    return ready();
}

void FlightLaws::reset() {
    liftTrim_ = yawTrim_ = 0;
}

void FlightLaws::settle() {
    reset();
    const Vector3 e = root_->eulerAngles();
    last_ = {e.y, Mathf::DeltaAngle(0, e.x), Mathf::DeltaAngle(0, -e.z)};
    lastClimb_ = rb_->velocity().y;
}

void FlightLaws::sense(float dt) {
    const Vector3 e = root_->eulerAngles();
    now_ = {e.y, Mathf::DeltaAngle(0, e.x), Mathf::DeltaAngle(0, -e.z)};
    rate_ = {Mathf::DeltaAngle(last_.heading, now_.heading) / dt, (now_.noseDown - last_.noseDown) / dt,
             (now_.rightDown - last_.rightDown) / dt};
    last_ = now_;
}

void FlightLaws::level() {
    last_ = {root_->eulerAngles().y, 0, 0};
}

float FlightLaws::engineFraction() const {
    const EngineController* engine = engine_.get();
    return std::max(engine ? engine->actualEngineSpeed / 100 : 1.0f, 0.05f);
}

float FlightLaws::collectiveFor(float climbWanted, float heightAboveGround, float dt) {
    const engine::Rigidbody& body = *rb_;
    const FlightControlsPhysicsController& rotor = *rotor_;
    const float m = body.mass;
    const float vz = body.velocity().y;
    const float weight = m * Gravity;
    const float cosTilt = std::max(root_->up().y, 0.7f);
    float drag = 0;
    if (const RigidBodyController* airframe = airframe_.get()) {
        const float along = bodyDrag ? Vector3::Dot(body.velocity(), root_->up()) : climbWanted;
        drag = airframe->dragForce(along, airframe->dragInfoTop, 0) * (along < 0 ? -1.0f : 1.0f);
    }
    const float error = climbWanted - vz;
    const float accel = (vz - lastClimb_) / dt;
    lastClimb_ = vz;
    float lift = weight / cosTilt + drag + m * ClimbGain * error - m * ClimbDamping * accel + liftTrim_;
    // Near the ground the rotor lifts more: ask for less.
    const float hubAbove =
        rotor.mainRotorTransform ? rotor.mainRotorTransform->position().y - root_->position().y : 3.5f;
    const float hubHeight = heightAboveGround / feetPerMetre + hubAbove;
    if (rotor.terrainLayers != 0 && hubHeight < 2 * rotor.mainRotorDiameter)
        lift /=
            1 + groundEffectPercent(hubHeight, rotor.mainRotorDiameter, rotor.groundEffectParameters) / 100;
    const float n = engineFraction();
    const float c = 2 * (lift / n - rotor.minimumLift) / (rotor.maximumLift - rotor.minimumLift) - 1;
    // The trim learns only while the collective has room, so a climb at full power or a
    // touchdown does not wind it up.
    if (climbTrimLearns && c > -1 && c < 1)
        liftTrim_ = Mathf::Clamp(liftTrim_ + m * climbTrimGain * error * dt, -0.3f * weight, 0.3f * weight);
    return Mathf::Clamp(c, -1.0f, 1.0f);
}

FlightLaws::Tilt FlightLaws::tiltFor(Vector3 velocityWanted) const {
    const engine::Rigidbody& body = *rb_;
    const float h = now_.heading * radiansPerDegree;
    const Vector3 forward{std::sin(h), 0, std::cos(h)}, right{std::cos(h), 0, -std::sin(h)};
    const Vector3 v = horizontal(body.velocity());
    const Vector3 a = limited((horizontal(velocityWanted) - v) * VelocityGain, MaximumAcceleration);
    float af = Vector3::Dot(a, forward), ar = Vector3::Dot(a, right);
    if (const RigidBodyController* airframe = airframe_.get()) {
        const float vf = Vector3::Dot(v, forward), vr = Vector3::Dot(v, right);
        af += airframe->dragForce(vf, airframe->dragInfoFront, 0) * (vf < 0 ? -1.0f : 1.0f) / body.mass;
        ar += airframe->dragForce(vr, airframe->dragInfoSide, 0) * (vr < 0 ? -1.0f : 1.0f) / body.mass;
    }
    return {Mathf::Clamp(std::atan(af / Gravity) / radiansPerDegree, -MaximumTilt, MaximumTilt),
            Mathf::Clamp(std::atan(ar / Gravity) / radiansPerDegree, -MaximumTilt, MaximumTilt)};
}

float FlightLaws::cyclicFor(float wanted, float actual, float actualRate) const {
    const FlightControlsPhysicsController& rotor = *rotor_;
    // The cyclic that balances the pendulum at an attitude, per unit sine of it.
    const float balance =
        rotor.pendulumEffectFactor / (rotor.liftCyclicPercentage / 100 / 2 * rotor.mainRotorDiameter / 4);
    return balance * std::sin(wanted * radiansPerDegree) +
           AttitudeGain * (wanted - actual) * radiansPerDegree -
           AttitudeRateGain * actualRate * radiansPerDegree;
}

float FlightLaws::pedalTorque() const {
    const FlightControlsPhysicsController& rotor = *rotor_;
    float lever = 10; // without a tail hub the pedals turn the body directly, ten times the force
    if (rotor.tailRotorTransform)
        lever = std::max(
            Vector3::Dot(rb_->worldCenterOfMass() - rotor.getTailRotorPosition(), root_->forward()), 1.0f);
    return rotor.maximumTailRotorForce * engineFraction() * lever;
}

float FlightLaws::reactionFeedForward() const {
    const FlightControlsPhysicsController& rotor = *rotor_;
    const float reaction =
        rotor.rotorTorqueSimulated
            ? reactionTorque(rotor.actualLift, rotor.minimumLift, rotor.maximumLift, rotor.maxRotorTorque)
            : 0.0f;
    return -reaction / pedalTorque();
}

float FlightLaws::pedalsForHeading(float headingWanted, float dt) {
    const float headingError = Mathf::DeltaAngle(now_.heading, headingWanted) * radiansPerDegree;
    yawTrim_ = Mathf::Clamp(yawTrim_ + HeadingTrimGain * headingError * dt, -0.3f, 0.3f);
    return reactionFeedForward() + HeadingGain * headingError -
           HeadingRateGain * rate_.heading * radiansPerDegree + yawTrim_;
}

float FlightLaws::pedalsForRate(float rateWanted) const {
    // A steady turn is held against the angular drag: the pedal for it, with the error on top.
    const float wanted = rateWanted * radiansPerDegree;
    return reactionFeedForward() + yawTrim_ +
           wanted * rb_->inertiaTensor().y * rb_->angularDrag / pedalTorque() +
           TurnRateGain * (wanted - rate_.heading * radiansPerDegree);
}

} // namespace Rotavex::HelicopterSimulation
