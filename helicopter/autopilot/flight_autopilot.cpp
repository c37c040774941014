/*
 * Turns the chosen mode into a run of phases, and each flying phase into a wanted velocity, climb
 * rate and heading, which FlightLaws converts into control positions. A physics step enters
 * through step(), which engages a changed mode, runs one phase and hands back command_. The phases
 * share holdPoint_, holdHeading_, targetHeading and the cached ground peak, so engage() has to set
 * these up before flyPhase() uses them. Speeds and heights are worked out in metres and seconds;
 * the knots and feet of the public settings are converted where they are used.
 */
#include "helicopter/autopilot/flight_autopilot.h"

#include "helicopter/controls/flight_controls_position_controller.h"
#include "helicopter/engine/engine_controller.h"
#include "helicopter/pilot/control_axes.h"
#include "helicopter/pilot/pilot_controls.h"
#include "helicopter/rotor/rotor_model.h"
#include "helicopter/setup/object_identifiers.h"

#include <algorithm>
#include <cmath>

namespace Rotavex::HelicopterSimulation {

using engine::Mathf;
using engine::Vector3;
using namespace RotorModel;

namespace {
// Gains, tuned on the default machine: per second unless marked.
constexpr float HeightGain = 0.18f;          // climb rate per metre of height error
constexpr float PositionGain = 0.35f;        // velocity per metre of position error
constexpr float LookAhead = 1500;            // metres of ground looked at ahead
constexpr float ApproachDeceleration = 0.6f; // m/s² planned when slowing for the landing point
constexpr float ftPerMin = feetPerMinutePerMetrePerSecond;
} // namespace

// On a miss `height` is left untouched, so a caller that ignores the result must set it
// beforehand. The ray only looks downward: callers start it above the surface they want to find.
bool FlightAutopilot::groundHeight(Vector3 at, uint32_t layers, float& height) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(at, Vector3::down(), 10000, layers, hit)) return false;
    height = hit.point.y;
    return true;
}

void FlightAutopilot::start() {
    rb_ = getComponent<engine::Rigidbody>();
    engine_ = getComponent<EngineController>();
    controls_ = getComponent<FlightControlsPositionController>();
    path_ = getComponent<PilotControls>();
    laws_.bind(*gameObject());
    started_ = true;
}

void FlightAutopilot::hold(float collective, float cyclicX, float cyclicY, float pedals) {
    command_ = {collective, cyclicX, cyclicY, pedals};
}

// Runs once per change of mode, because engaged_ is set first and step() compares against it.
// Clearing airborne_ means the helicopter must be seen more than 1 m up again before a landing can
// count.
void FlightAutopilot::engage() {
    engaged_ = mode;
    laws_.reset();
    // An age above the limit of ten makes the next groundAheadPeak() look at once, not reuse a
    // peak from the mode before.
    aheadAge_ = 1 << 20;
    airborne_ = false;
    const Vector3 here = transform().position();
    holdPoint_ = here;
    holdHeading_ = targetHeading = transform().eulerAngles().y;
    const EngineController* engine = engine_.get();
    // Without an engine this is false too, but Spooling then lets the flight go on at its first
    // step.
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
        // The last waypoint is the fallback landing place; with no waypoints, or an empty last
        // reference, it is the spot where the mode began.
        holdPoint_ = waypoints_.empty() || !waypoints_.back() ? here : waypoints_.back()->position();
        phase = spooled ? Phase::Climb : Phase::Spooling;
        break;
    case Mode::Land:
        phase = spooled ? Phase::Approach : Phase::Spooling;
        break;
    }
    // Off and Hover have returned by now, so landingPoint does not move a hover. The position is
    // copied: moving the object afterwards changes nothing until a mode is engaged again.
    if (const engine::Transform* point = landingPoint.get()) holdPoint_ = point->position();
    if (mode == Mode::Land && !landingPoint) holdPoint_ = here;
}

float FlightAutopilot::heightLoop(float heightWanted, float height, float horizontalSpeed) const {
    // Slow, the sink rate stays below the vortex-ring onset; fast, it may be twice that.
    const float knots = horizontalSpeed * knotsPerMetrePerSecond;
    const float descent = descentRate / ftPerMin * (knots > 35 ? 2.0f : 1.0f);
    // The climb wanted is proportional to the error and then capped. With the default 1000 ft/min,
    // about 5.1 m/s, the cap holds from some 28 m below the wanted height; 10 m below asks for 1.8
    // m/s.
    return Mathf::Clamp(HeightGain * (heightWanted - height), -descent, climbRate / ftPerMin);
}

float FlightAutopilot::groundAheadPeak(Vector3 from, Vector3 to) {
    // Looked at every tenth step: the ground does not move.
    if (aheadAge_++ < 10) return aheadPeak_;
    aheadAge_ = 0;
    Vector3 along = FlightLaws::horizontal(to - from);
    const float distance = std::min(along.magnitude(), LookAhead);
    along = along.magnitude() > 0 ? along.normalized() : Vector3{};
    float peak = -1e9f, at = 0;
    // Thirteen points from the helicopter itself to at most LookAhead; at full range they lie 125
    // m apart.
    for (int i = 0; i <= 12; ++i) {
        const float d = distance * static_cast<float>(i) / 12;
        Vector3 p = from + along * d;
        // A fixed start height lets the ray find ground that stands higher than the helicopter.
        p.y = 4000;
        float h;
        // The strict comparison keeps the nearest of equally high points, which is the distance
        // speedForClimb() has to plan for.
        if (groundHeight(p, static_cast<uint32_t>(terrainLayers), h) && h > peak) {
            peak = h;
            at = d;
        }
    }
    // When no ray hit anything, the peak counts as height 0 at distance 0.
    aheadPeak_ = peak > -1e8f ? peak : 0.0f;
    aheadPeakDistance_ = at;
    return aheadPeak_;
}

float FlightAutopilot::speedForClimb(float altitudeWanted, float altitude, float speed) const {
    // Slow down so that the climb still to do is done before the highest ground ahead.
    const float deficit = altitudeWanted - altitude;
    if (deficit <= 10) return speed;
    const float climb = 0.6f * climbRate / ftPerMin;
    // The climb takes deficit / climb seconds, and this speed covers the distance, less a 100 m
    // margin, in that time. By default climb is about 3.05 m/s, so 200 m to gain before a peak
    // 1100 m ahead gives about 15 m/s.
    return Mathf::Clamp(climb * std::max(aheadPeakDistance_ - 100, 0.0f) / deficit, 3.0f, speed);
}

// sense() has to run before the attitude and rates are read. The collective also depends on
// heightAboveGround, which flyPhase() refreshes before it calls this. The wanted velocity becomes
// a tilt, and the cyclic works on the gap between that tilt and the present one.
void FlightAutopilot::fly(const Vector3& velocityWanted, float climbWanted, float headingWanted, float dt) {
    laws_.sense(dt);
    const FlightLaws::Attitude& now = laws_.attitude();
    const FlightLaws::Attitude& rate = laws_.rate();
    targetHeading = headingWanted;
    const float collective = laws_.collectiveFor(climbWanted, heightAboveGround, dt);
    const FlightLaws::Tilt tilt = laws_.tiltFor(velocityWanted);
    const float cyclicY = laws_.cyclicFor(tilt.noseDown, now.noseDown, rate.noseDown);
    const float cyclicX = laws_.cyclicFor(tilt.rightDown, now.rightDown, rate.rightDown);
    const float pedals = laws_.pedalsForHeading(headingWanted, dt);
    hold(collective, Mathf::Clamp(cyclicX, -1.0f, 1.0f), Mathf::Clamp(cyclicY, -1.0f, 1.0f),
         Mathf::Clamp(pedals, -1.0f, 1.0f));
}

void FlightAutopilot::fixedUpdate() {
    if (path_) return; // the pilot's controls step it, in their order
    ControlSet controls;
    // A false result writes nothing, which is how Off leaves the axes where they were.
    if (step(engine::Time::deltaTime(), controls)) writeControlAxes(controls, controls_.get());
}

bool FlightAutopilot::step(float dt, ControlSet& out) {
    if (!started_ || !laws_.ready()) return false;
    // Assigning `mode` is enough to start it; a change made before start() has run waits until
    // then. Assigning the same mode again does not restart it.
    if (mode != engaged_) engage();
    if (mode == Mode::Off) return false;
    flyPhase(dt);
    out = command_;
    return true;
}

void FlightAutopilot::flyPhase(float dt) {
    const engine::Rigidbody& body = *rb_;
    const Vector3 position = body.position();
    float ground = 0;
    const bool overGround =
        groundHeight(position + Vector3::up(), static_cast<uint32_t>(terrainLayers), ground);
    // With no ground below, 10000 m stands in, so Descent cannot take the gap for a touchdown;
    // `ground` itself stays 0.
    const float agl = overGround ? position.y - ground : 1e4f;
    heightAboveGround = agl * feetPerMetre;
    if (agl > 1) airborne_ = true;
    const Vector3 v = FlightLaws::horizontal(body.velocity());
    const float cruise = cruiseSpeed / knotsPerMetrePerSecond;

    const EngineController* engine = engine_.get();
    switch (phase) {
    case Phase::Idle:
    // No phase follows Landed here; engaging another mode is the way out.
    case Phase::Landed:
        hold(-1, 0, 0, 0);
        laws_.level();
        return;
    case Phase::Spooling:
        hold(-1, 0, 0, 0);
        laws_.level();
        // This choice mirrors the one in engage() for an engine already at speed; change both
        // together.
        if (!engine || engine->actualEngineSpeed >= 95)
            phase = mode == Mode::Hover ? Phase::Hover : mode == Mode::Land ? Phase::Approach : Phase::Climb;
        return;
    case Phase::Hover: {
        // The height follows the ground now below, not the height where the mode began. holdPoint_
        // gives only x and z.
        target = {holdPoint_.x, ground + hoverHeight / feetPerMetre, holdPoint_.z};
        const Vector3 wanted =
            FlightLaws::limited(FlightLaws::horizontal(target - position) * PositionGain, 5);
        fly(wanted, heightLoop(target.y, position.y, v.magnitude()), holdHeading_, dt);
        return;
    }
    case Phase::Climb: {
        // Straight up from the pad, then on to the flight plan.
        target = {position.x, ground + cruiseHeight / feetPerMetre, position.z};
        // The climb rate is commanded directly, without heightLoop(), so it does not ease off.
        // `target` only reports the cruise height here: the phase ends 15 m above the ground.
        fly({}, climbRate / ftPerMin, holdHeading_, dt);
        if (agl > 15) phase = waypoints_.empty() ? Phase::Approach : Phase::Cruise;
        return;
    }
    case Phase::Cruise: {
        // Empty waypoint references are skipped, yet they still count as passed in activeWaypoint.
        while (activeWaypoint < waypointCount && !waypoints_[static_cast<size_t>(activeWaypoint)])
            ++activeWaypoint;
        if (activeWaypoint >= waypointCount) {
            phase = Phase::Approach;
            return;
        }
        const Vector3 point = waypoints_[static_cast<size_t>(activeWaypoint)]->position();
        const Vector3 to = FlightLaws::horizontal(point - position);
        // The default 0.1 NM is about 185 m, so the turn to the next point starts well before this
        // one. Returning without fly() repeats the previous command for one step.
        if (to.magnitude() / metresPerNauticalMile < waypointReachedDistance) {
            ++activeWaypoint;
            return;
        }
        // The heading below is measured from +z toward +x: a direction of (1, 0, 0) gives 90
        // degrees.
        const Vector3 direction = to.normalized();
        const float peak = groundAheadPeak(position, point);
        target = {point.x, peak + cruiseHeight / feetPerMetre, point.z};
        fly(direction * speedForClimb(target.y, position.y, cruise),
            heightLoop(target.y, position.y, v.magnitude()),
            std::atan2(direction.x, direction.z) / radiansPerDegree, dt);
        return;
    }
    case Phase::Approach: {
        const Vector3 to = FlightLaws::horizontal(holdPoint_ - position);
        const float d = to.magnitude();
        // A glide toward the point, never lower than the ground ahead allows.
        float heightWanted = holdPoint_.y + Mathf::Clamp(0.1f * d, 12.0f, cruiseHeight / feetPerMetre);
        // The glide alone asks for a tenth of the distance, 50 m above the point at 500 m, and 12
        // m from 120 m inward. Within 300 m the ground ahead no longer raises it.
        if (d > 300) heightWanted = std::max(heightWanted, groundAheadPeak(position, holdPoint_) + 30);
        // Braking at a steady rate allows sqrt(2 · a · d): 100 m out that is sqrt(1.2 · 97), about
        // 10.8 m/s. It reaches zero 3 m from the point.
        const float speed =
            speedForClimb(heightWanted, position.y,
                          std::min(cruise, std::sqrt(2 * ApproachDeceleration * std::max(d - 3.0f, 0.0f))));
        const Vector3 wanted = d > 0.01f ? to * (speed / d) : Vector3{};
        target = {holdPoint_.x, heightWanted, holdPoint_.z};
        // Close in, a small drift would swing the bearing widely, so the last heading is kept;
        // fly() stored it in targetHeading.
        const float heading = d > 60 ? std::atan2(to.x, to.z) / radiansPerDegree : targetHeading;
        fly(wanted, heightLoop(heightWanted, position.y, v.magnitude()), heading, dt);
        // From the ground it first climbs to the glide's lowest height (a hop onto the point).
        if (d < 4 && v.magnitude() < 1.5f && airborne_ && position.y > heightWanted - 3)
            phase = Phase::Descent;
        return;
    }
    case Phase::Descent: {
        target = {holdPoint_.x, ground, holdPoint_.z};
        const Vector3 wanted =
            FlightLaws::limited(FlightLaws::horizontal(holdPoint_ - position) * PositionGain, 2);
        // The sink rate falls in steps near the ground: about 2.5 m/s by default, 1 m/s from 12 m
        // and 0.35 m/s from 4 m.
        const float sink = agl > 12 ? descentRate / ftPerMin : (agl > 4 ? 1.0f : 0.35f);
        fly(wanted, -sink, targetHeading, dt);
        if (airborne_ && agl < 0.08f) phase = Phase::Landed;
        return;
    }
    }
}

void FlightAutopilot::reflect(engine::ClassBuilder<FlightAutopilot>& c) {
    using Self = FlightAutopilot;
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
