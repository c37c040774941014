/*
 * Flies the helicopter as a state machine stepped by fixedUpdate: engage picks the first phase
 * when the mode changes, and each phase then chooses a horizontal velocity, a climb rate and a
 * heading. fly turns these into the four axis values, with collectiveFor working out the
 * collective, and hold writes them to the input. The loops carry state from step to step (last
 * attitude, last climb rate, two trims, the cached ground peak), so fly is meant to run at most
 * once per step. heightAboveGround has to be set before fly, since the ground-effect correction
 * reads it.
 */
#include "helicopter/autopilot/flight_autopilot.h"

#include "helicopter/airframe/rigid_body_controller.h"
#include "helicopter/controls/flight_controls_position_controller.h"
#include "helicopter/engine/engine_controller.h"
#include "helicopter/rotor/flight_controls_physics_controller.h"
#include "helicopter/rotor/rotor_model.h"
#include "helicopter/setup/object_identifiers.h"
#include "input/input.h"

#include <algorithm>
#include <cmath>

namespace Rotavex::HelicopterSimulation {

using engine::Mathf;
using engine::Vector3;
using namespace RotorModel;

namespace {
constexpr float Gravity = 9.81f;
// Gains, tuned on the default machine: per second unless marked.
constexpr float HeightGain = 0.18f;          // climb rate per metre of height error
constexpr float ClimbGain = 1.0f;            // lift (as acceleration) per m/s of climb-rate error
constexpr float ClimbTrimGain = 0.15f;       // its integral
constexpr float ClimbDamping = 1.0f;         // lift (as acceleration) per m/s² of vertical acceleration
constexpr float PositionGain = 0.35f;        // velocity per metre of position error
constexpr float VelocityGain = 0.45f;        // acceleration per m/s of velocity error
constexpr float MaximumAcceleration = 2.0f;  // m/s², horizontal
constexpr float MaximumTilt = 15;            // degrees of pitch or bank asked for
constexpr float AttitudeGain = 1.6f;         // cyclic per radian of attitude error
constexpr float AttitudeRateGain = 0.5f;     // cyclic per radian per second
constexpr float HeadingGain = 1.4f;          // pedal per radian of heading error
constexpr float HeadingRateGain = 0.6f;      // pedal per radian per second
constexpr float HeadingTrimGain = 0.2f;      // its integral
constexpr float LookAhead = 1500;            // metres of ground looked at ahead
constexpr float ApproachDeceleration = 0.6f; // m/s² planned when slowing for the landing point
constexpr float ftPerMin = feetPerMinutePerMetrePerSecond;

Vector3 horizontal(Vector3 v) {
    return {v.x, 0, v.z};
}

// Shortens a vector without turning it: (3, 0, 4) limited to 2 becomes (1.2, 0, 1.6). A zero
// vector is returned as it is, so there is no division by zero.
Vector3 limited(Vector3 v, float length) {
    const float m = v.magnitude();
    return m > length ? v * (length / m) : v;
}
} // namespace

// Casts a ray straight down for at most 10000 m, so at has to lie above the surface sought. On a
// miss height is left untouched, and callers rely on the value they put there or on the result.
bool FlightAutopilot::groundHeight(Vector3 at, uint32_t layers, float& height) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(at, Vector3::down(), 10000, layers, hit)) return false;
    height = hit.point.y;
    return true;
}

void FlightAutopilot::start() {
    rb_ = getComponent<engine::Rigidbody>();
    engine_ = getComponent<EngineController>();
    rotor_ = getComponent<FlightControlsPhysicsController>();
    controls_ = getComponent<FlightControlsPositionController>();
    airframe_ = getComponent<RigidBodyController>();
    // Lets fixedUpdate begin; before this the references are not yet looked up.
    started_ = true;
}

void FlightAutopilot::hold(float collective, float cyclicX, float cyclicY, float pedals) {
    const FlightControlsPositionController* c = controls_.get();
    engine::Input::setAxis(c ? c->collectiveAxis : "Collective", collective);
    engine::Input::setAxis(c ? c->cyclicXAxis : "Cyclic X", cyclicX);
    engine::Input::setAxis(c ? c->cyclicYAxis : "Cyclic Y", cyclicY);
    engine::Input::setAxis(c ? c->pedalsAxis : "Pedals", pedals);
}

// Runs once per change of mode, so setting the same mode again does not restart a flight. It
// clears what the last flight left in the trims and the waypoint list, and takes the present
// position and heading as the ones to hold.
void FlightAutopilot::engage() {
    engaged_ = mode;
    liftTrim_ = yawTrim_ = 0;
    // Any age of 10 or more makes the next groundAheadPeak call scan afresh instead of returning
    // the previous flight's peak.
    aheadAge_ = 1 << 20;
    // Cleared so that a machine still standing on the pad is not taken for one that has just
    // landed.
    airborne_ = false;
    const Vector3 here = transform().position();
    holdPoint_ = here;
    holdHeading_ = targetHeading = transform().eulerAngles().y;
    const EngineController* engine = engine_.get();
    // Without an engine controller this is false, but the Spooling phase lets such a machine pass
    // in the same step.
    const bool spooled = engine && engine->actualEngineSpeed >= 95;
    switch (mode) {
    case Mode::Off:
        phase = Phase::Idle; // the axes stay where they were: the pilot takes them from there
        return;
    case Mode::Hover:
        phase = spooled ? Phase::Hover : Phase::Spooling;
        return;
    case Mode::Plan:
        waypoints_.clear();
        ObjectIdentifiers::FlightPlan::collectWaypoints(waypoints_);
        waypointCount = static_cast<int>(waypoints_.size());
        activeWaypoint = 0;
        holdPoint_ = waypoints_.empty() || !waypoints_.back() ? here : waypoints_.back()->position();
        phase = spooled ? Phase::Climb : Phase::Spooling;
        break;
    case Mode::Land:
        phase = spooled ? Phase::Approach : Phase::Spooling;
        break;
    }
    // Reached by Plan and Land only, as Off and Hover have returned. A landing point takes
    // precedence over the last waypoint chosen above.
    if (const engine::Transform* point = landingPoint.get()) holdPoint_ = point->position();
    if (mode == Mode::Land && !landingPoint) holdPoint_ = here;
}

float FlightAutopilot::heightLoop(float heightWanted, float height, float horizontalSpeed) const {
    // Slow, the sink rate stays below the vortex-ring onset; fast, it may be twice that.
    const float knots = horizontalSpeed * knotsPerMetrePerSecond;
    const float descent = descentRate / ftPerMin * (knots > 35 ? 2.0f : 1.0f);
    // At the default rates the error alone decides between about 14 m too high, where the sink
    // reaches 2.54 m/s, and 28 m too low, where the climb reaches 5.08 m/s. 5 m too low asks for
    // 0.9 m/s.
    return Mathf::Clamp(HeightGain * (heightWanted - height), -descent, climbRate / ftPerMin);
}

// Returns the highest ground between from and to, up to LookAhead metres out, and leaves its
// distance in aheadPeakDistance_ for speedForClimb, which therefore has to be called afterwards.
// After a scan the next ten calls return the cached value whatever their arguments are.
float FlightAutopilot::groundAheadPeak(Vector3 from, Vector3 to) {
    // Looked at every tenth step: the ground does not move.
    if (aheadAge_++ < 10) return aheadPeak_;
    aheadAge_ = 0;
    Vector3 along = horizontal(to - from);
    const float distance = std::min(along.magnitude(), LookAhead);
    along = along.magnitude() > 0 ? along.normalized() : Vector3{};
    float peak = -1e9f, at = 0;
    // Thirteen rays, both ends included, lie 125 m apart over the full 1500 m, so a narrower ridge
    // can fall between two of them. They start at 4000 m to come down on the terrain from above.
    // Among equal heights the nearest wins, because the comparison is strict.
    for (int i = 0; i <= 12; ++i) {
        const float d = distance * static_cast<float>(i) / 12;
        Vector3 p = from + along * d;
        p.y = 4000;
        float h;
        if (groundHeight(p, static_cast<uint32_t>(terrainLayers), h) && h > peak) {
            peak = h;
            at = d;
        }
    }
    // When no ray met ground, peak still holds its starting value and sea level, 0, is used
    // instead.
    aheadPeak_ = peak > -1e8f ? peak : 0.0f;
    aheadPeakDistance_ = at;
    return aheadPeak_;
}

float FlightAutopilot::speedForClimb(float altitudeWanted, float altitude, float speed) const {
    // Slow down so that the climb still to do is done before the highest ground ahead.
    const float deficit = altitudeWanted - altitude;
    if (deficit <= 10) return speed;
    // Only 60 % of the climb rate is counted on, and the climb is planned to end 100 m before the
    // peak. With 110 m to climb at 3.05 m/s and a peak 1100 m ahead, the climb takes 36 s and the
    // speed comes down to 1000 / 36, about 27.7 m/s. It does not fall below 3 m/s, so the machine
    // keeps moving on.
    const float climb = 0.6f * climbRate / ftPerMin;
    return Mathf::Clamp(climb * std::max(aheadPeakDistance_ - 100, 0.0f) / deficit, 3.0f, speed);
}

// Adds up the lift needed in newtons, then inverts the rotor's lift range to find the collective
// that gives it. It updates lastClimb_ and liftTrim_, so a second call in the same step would see
// no acceleration and integrate twice.
float FlightAutopilot::collectiveFor(float climbWanted, float dt) {
    const engine::Rigidbody& body = *rb_;
    const FlightControlsPhysicsController& rotor = *rotor_;
    const float m = body.mass;
    const float vz = body.velocity().y;
    const float weight = m * Gravity;
    // Tilted lift holds up only its vertical part, hence the division below. The floor of 0.7
    // keeps a steep bank from asking for more than about 1.43 times the weight.
    const float cosTilt = std::max(transform().up().y, 0.7f);
    float drag = 0;
    if (const RigidBodyController* airframe = airframe_.get())
        drag = airframe->dragForce(climbWanted, airframe->dragInfoTop, 0) * (climbWanted < 0 ? -1.0f : 1.0f);
    const float error = climbWanted - vz;
    const float accel = (vz - lastClimb_) / dt;
    lastClimb_ = vz;
    float lift = weight / cosTilt + drag + m * ClimbGain * error - m * ClimbDamping * accel + liftTrim_;
    // Near the ground the rotor lifts more: ask for less.
    const float hubAbove =
        rotor.mainRotorTransform ? rotor.mainRotorTransform->position().y - transform().position().y : 3.5f;
    const float hubHeight = heightAboveGround / feetPerMetre + hubAbove;
    // heightAboveGround is in feet and is converted above. Beyond two rotor diameters no
    // correction is made; with no ground found the height is 10000 m, which skips it too.
    if (rotor.terrainLayers != 0 && hubHeight < 2 * rotor.mainRotorDiameter)
        lift /=
            1 + groundEffectPercent(hubHeight, rotor.mainRotorDiameter, rotor.groundEffectParameters) / 100;
    const EngineController* engine = engine_.get();
    // Lift is taken to scale with engine speed, so a slower rotor needs more collective for the
    // same force. The floor keeps the division finite while the engine stands still.
    const float n = std::max(engine ? engine->actualEngineSpeed / 100 : 1.0f, 0.05f);
    // Maps the lift range onto -1 to 1. With a range of 0 to 40000 N at full speed, 20000 N gives
    // 0 and 30000 N gives 0.5.
    const float c = 2 * (lift / n - rotor.minimumLift) / (rotor.maximumLift - rotor.minimumLift) - 1;
    // The trim learns only while the collective has room, so a climb at full power or a
    // touchdown does not wind it up.
    if (c > -1 && c < 1)
        liftTrim_ = Mathf::Clamp(liftTrim_ + m * ClimbTrimGain * error * dt, -0.3f * weight, 0.3f * weight);
    return Mathf::Clamp(c, -1.0f, 1.0f);
}

// Takes m/s, m/s and degrees. Attitude and its rates come first, then collective, cyclic and
// pedals, which are handed to hold together.
void FlightAutopilot::fly(const Vector3& velocityWanted, float climbWanted, float headingWanted, float dt) {
    const engine::Rigidbody& body = *rb_;
    const FlightControlsPhysicsController& rotor = *rotor_;
    const Vector3 e = transform().eulerAngles();
    // DeltaAngle brings the Euler angles from 0 to 360 into a signed range, so 350 becomes -10.
    // The heading rate below needs it too: a turn from 359 to 1 degree counts as 2, not -358.
    const Attitude now{e.y, Mathf::DeltaAngle(0, e.x), Mathf::DeltaAngle(0, -e.z)};
    const Attitude rate{Mathf::DeltaAngle(last_.heading, now.heading) / dt,
                        (now.noseDown - last_.noseDown) / dt, (now.rightDown - last_.rightDown) / dt};
    last_ = now;
    targetHeading = headingWanted;

    const float collective = collectiveFor(climbWanted, dt);

    // Velocity → the attitude that accelerates toward it, plus what holds the drag.
    const float h = now.heading * radiansPerDegree;
    // Level axes built from the heading alone, so pitch and bank do not leak into the split
    // between forward and sideways.
    const Vector3 forward{std::sin(h), 0, std::cos(h)}, right{std::cos(h), 0, -std::sin(h)};
    const Vector3 v = horizontal(body.velocity());
    // Limiting the vector as a whole keeps its direction. The limit of 2 m/s² is reached at a
    // velocity error of about 4.4 m/s.
    const Vector3 a = limited((horizontal(velocityWanted) - v) * VelocityGain, MaximumAcceleration);
    float af = Vector3::Dot(a, forward), ar = Vector3::Dot(a, right);
    if (const RigidBodyController* airframe = airframe_.get()) {
        const float vf = Vector3::Dot(v, forward), vr = Vector3::Dot(v, right);
        // Drag is added as an acceleration after the limit, so holding a cruise speed does not use
        // up the share meant for corrections. 2 m/s² alone needs about 11.5 degrees of tilt, which
        // leaves some room below the 15 allowed.
        af += airframe->dragForce(vf, airframe->dragInfoFront, 0) * (vf < 0 ? -1.0f : 1.0f) / body.mass;
        ar += airframe->dragForce(vr, airframe->dragInfoSide, 0) * (vr < 0 ? -1.0f : 1.0f) / body.mass;
    }
    const float noseDownWanted =
        Mathf::Clamp(std::atan(af / Gravity) / radiansPerDegree, -MaximumTilt, MaximumTilt);
    const float rightDownWanted =
        Mathf::Clamp(std::atan(ar / Gravity) / radiansPerDegree, -MaximumTilt, MaximumTilt);
    // The cyclic that balances the pendulum at an attitude, per unit sine of it.
    const float balance =
        rotor.pendulumEffectFactor / (rotor.liftCyclicPercentage / 100 / 2 * rotor.mainRotorDiameter / 4);
    // The first term holds the wanted attitude, the second closes the error and the third damps
    // the motion. 5 degrees of error add 0.14 of cyclic, and turning at 10 degrees per second
    // takes away 0.09.
    auto cyclic = [&](float wanted, float actual, float actualRate) {
        return balance * std::sin(wanted * radiansPerDegree) +
               AttitudeGain * (wanted - actual) * radiansPerDegree -
               AttitudeRateGain * actualRate * radiansPerDegree;
    };
    const float cyclicY = cyclic(noseDownWanted, now.noseDown, rate.noseDown);
    const float cyclicX = cyclic(rightDownWanted, now.rightDown, rate.rightDown);

    // Heading → pedals, with the rotor's reaction torque balanced by the tail's lever.
    const EngineController* engine = engine_.get();
    const float n = std::max(engine ? engine->actualEngineSpeed / 100 : 1.0f, 0.05f);
    float lever = 10; // without a tail hub the pedals turn the body directly, ten times the force
    if (rotor.tailRotorTransform)
        lever = std::max(
            Vector3::Dot(body.worldCenterOfMass() - rotor.getTailRotorPosition(), transform().forward()),
            1.0f);
    const float pedalTorque = rotor.maximumTailRotorForce * n * lever;
    const float reaction =
        rotor.rotorTorqueSimulated
            ? reactionTorque(rotor.actualLift, rotor.minimumLift, rotor.maximumLift, rotor.maxRotorTorque)
            : 0.0f;
    // The shorter way round: from 350 to 10 degrees is +20, or 0.35 rad, which gives 0.49 of
    // pedal.
    const float headingError = Mathf::DeltaAngle(now.heading, headingWanted) * radiansPerDegree;
    yawTrim_ = Mathf::Clamp(yawTrim_ + HeadingTrimGain * headingError * dt, -0.3f, 0.3f);
    // The first term is the share of the full pedal torque that cancels the rotor's reaction, so
    // the other terms only have to deal with the heading itself.
    const float pedals = -reaction / pedalTorque + HeadingGain * headingError -
                         HeadingRateGain * rate.heading * radiansPerDegree + yawTrim_;

    hold(collective, Mathf::Clamp(cyclicX, -1.0f, 1.0f), Mathf::Clamp(cyclicY, -1.0f, 1.0f),
         Mathf::Clamp(pedals, -1.0f, 1.0f));
}

void FlightAutopilot::fixedUpdate() {
    if (!started_ || !rb_ || !rotor_) return;
    // Checked before the return for Off, so that switching off also passes through engage and sets
    // the phase to Idle.
    if (mode != engaged_) engage();
    if (mode == Mode::Off) return;
    const float dt = engine::Time::deltaTime();
    const engine::Rigidbody& body = *rb_;
    const Vector3 position = body.position();
    float ground = 0;
    const bool overGround =
        groundHeight(position + Vector3::up(), static_cast<uint32_t>(terrainLayers), ground);
    // With no ground below, the height counts as 10000 m while ground stays 0, so heights built on
    // ground are then measured from the world's zero.
    const float agl = overGround ? position.y - ground : 1e4f;
    heightAboveGround = agl * feetPerMetre;
    if (agl > 1) airborne_ = true;
    const Vector3 v = horizontal(body.velocity());
    const float cruise = cruiseSpeed / knotsPerMetrePerSecond;

    const EngineController* engine = engine_.get();
    switch (phase) {
    case Phase::Idle:
    case Phase::Landed:
        hold(-1, 0, 0, 0);
        last_ = {transform().eulerAngles().y, 0, 0};
        return;
    case Phase::Spooling:
        hold(-1, 0, 0, 0);
        // Keeps the stored heading current while fly is not running; otherwise its first step
        // would see a false turn rate and kick the pedals.
        last_ = {transform().eulerAngles().y, 0, 0};
        if (!engine || engine->actualEngineSpeed >= 95)
            phase = mode == Mode::Hover ? Phase::Hover : mode == Mode::Land ? Phase::Approach : Phase::Climb;
        return;
    case Phase::Hover: {
        target = {holdPoint_.x, ground + hoverHeight / feetPerMetre, holdPoint_.z};
        // 0.35 m/s per metre, so the cap of 5 m/s applies beyond about 14 m from the point.
        const Vector3 wanted = limited(horizontal(target - position) * PositionGain, 5);
        fly(wanted, heightLoop(target.y, position.y, v.magnitude()), holdHeading_, dt);
        return;
    }
    case Phase::Climb: {
        // Straight up from the pad, then on to the flight plan.
        target = {position.x, ground + cruiseHeight / feetPerMetre, position.z};
        fly({}, climbRate / ftPerMin, holdHeading_, dt);
        // 15 m is enough to leave the pad. The rest of the climb to cruise height is left to
        // heightLoop in the next phase.
        if (agl > 15) phase = waypoints_.empty() ? Phase::Approach : Phase::Cruise;
        return;
    }
    case Phase::Cruise: {
        // Skips waypoints whose transform is missing, so the one used below exists.
        while (activeWaypoint < waypointCount && !waypoints_[static_cast<size_t>(activeWaypoint)])
            ++activeWaypoint;
        if (activeWaypoint >= waypointCount) {
            phase = Phase::Approach;
            return;
        }
        const Vector3 point = waypoints_[static_cast<size_t>(activeWaypoint)]->position();
        const Vector3 to = horizontal(point - position);
        // The default 0.1 NM is about 185 m. In the step that passes a waypoint fly is not called,
        // and the axes keep their last values.
        if (to.magnitude() / metresPerNauticalMile < waypointReachedDistance) {
            ++activeWaypoint;
            return;
        }
        const Vector3 direction = to.normalized();
        const float peak = groundAheadPeak(position, point);
        target = {point.x, peak + cruiseHeight / feetPerMetre, point.z};
        fly(direction * speedForClimb(target.y, position.y, cruise),
            heightLoop(target.y, position.y, v.magnitude()),
            std::atan2(direction.x, direction.z) / radiansPerDegree, dt);
        return;
    }
    case Phase::Approach: {
        const Vector3 to = horizontal(holdPoint_ - position);
        const float d = to.magnitude();
        // A glide toward the point, never lower than the ground ahead allows.
        float heightWanted = holdPoint_.y + Mathf::Clamp(0.1f * d, 12.0f, cruiseHeight / feetPerMetre);
        if (d > 300) heightWanted = std::max(heightWanted, groundAheadPeak(position, holdPoint_) + 30);
        // The square root is the speed from which a steady 0.6 m/s² stops 3 m before the point. At
        // 303 m it is about 19 m/s, and the default cruise speed of 30.9 m/s holds until about 797
        // m.
        const float speed =
            speedForClimb(heightWanted, position.y,
                          std::min(cruise, std::sqrt(2 * ApproachDeceleration * std::max(d - 3.0f, 0.0f))));
        const Vector3 wanted = d > 0.01f ? to * (speed / d) : Vector3{};
        target = {holdPoint_.x, heightWanted, holdPoint_.z};
        // Close in, the bearing swings with each small drift, so inside 60 m the last heading is
        // kept.
        const float heading = d > 60 ? std::atan2(to.x, to.z) / radiansPerDegree : targetHeading;
        fly(wanted, heightLoop(heightWanted, position.y, v.magnitude()), heading, dt);
        // From the ground it first climbs to the glide's lowest height (a hop onto the point).
        if (d < 4 && v.magnitude() < 1.5f && airborne_ && position.y > heightWanted - 3)
            phase = Phase::Descent;
        return;
    }
    case Phase::Descent: {
        target = {holdPoint_.x, ground, holdPoint_.z};
        const Vector3 wanted = limited(horizontal(holdPoint_ - position) * PositionGain, 2);
        // Three stages: the set descent rate, 1 m/s from 12 m down and 0.35 m/s from 4 m down, so
        // the last 12 m take about 19 s.
        const float sink = agl > 12 ? descentRate / ftPerMin : (agl > 4 ? 1.0f : 0.35f);
        fly(wanted, -sink, targetHeading, dt);
        // Landed holds the collective fully down until the mode changes.
        if (airborne_ && agl < 0.08f) phase = Phase::Landed;
        return;
    }
    }
}

void FlightAutopilot::reflect(engine::ClassBuilder<FlightAutopilot>& c) {
    using Self = FlightAutopilot;
    // modeNames and phaseNames follow the order of their enums, and a new enumerator needs its
    // label at the same place.
    c.enumField("mode", &Self::mode, modeNames())
        .field("cruiseSpeed", &Self::cruiseSpeed)
        .field("cruiseHeight", &Self::cruiseHeight)
        .field("hoverHeight", &Self::hoverHeight)
        .field("climbRate", &Self::climbRate)
        .field("descentRate", &Self::descentRate)
        .field("waypointReachedDistance", &Self::waypointReachedDistance)
        .field("landingPoint", &Self::landingPoint)
        .field("terrainLayers", &Self::terrainLayers)
        .enumField("phase", &Self::phase, phaseNames())
        .field("activeWaypoint", &Self::activeWaypoint)
        .field("waypointCount", &Self::waypointCount)
        .field("heightAboveGround", &Self::heightAboveGround)
        .field("target", &Self::target)
        .field("targetHeading", &Self::targetHeading);
}

} // namespace Rotavex::HelicopterSimulation
