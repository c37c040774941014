/*
 * Gathers a helicopter's motion, engine, rotor and fuel readings into one FlightSample and formats
 * samples as CSV text. The constructor looks the parts up once, and a part that is absent leaves
 * its fields at their defaults. sample() also carries the summary forward from the position and
 * airborne state of the call before, so distance and touchdown depend on how often it is called.
 * appendCsv() keeps no state and can format a sample at any time.
 */
#include "helicopter/autopilot/flight_recorder.h"

#include "engine/core/portable/float_chars.h"
#include "helicopter/autopilot/flight_autopilot.h"
#include "helicopter/engine/engine_controller.h"
#include "helicopter/engine/fuel_controller.h"
#include "helicopter/rotor/flight_controls_physics_controller.h"
#include "helicopter/rotor/rotor_model.h"
#include "helicopter/rotor/rotor_rotator.h"
#include "helicopter/setup/helicopter_setup.h"

#include <algorithm>
#include <cmath>

namespace Rotavex::HelicopterSimulation {

using engine::Mathf;
using engine::Vector3;
using namespace RotorModel;

FlightRecorder::FlightRecorder(HelicopterSetup& root)
    : root_(&root.transform()), rb_(root.getComponent<engine::Rigidbody>()),
      engine_(root.getComponent<EngineController>()), fuel_(root.getComponent<FuelController>()),
      rotor_(root.getComponent<FlightControlsPhysicsController>()),
      rotator_(root.getComponent<RotorRotator>()), autopilot_(root.getComponent<FlightAutopilot>()) {
    // The layer mask is copied here, so a later change to terrainLayers does not reach this
    // recorder.
    ground_ = autopilot_ ? static_cast<uint32_t>(autopilot_->terrainLayers)
              : rotor_   ? static_cast<uint32_t>(rotor_->terrainLayers)
                         : engine::Layers::DefaultRaycastLayers;
}

FlightSample FlightRecorder::sample() {
    FlightSample s;
    s.time = engine::Time::time();
    // Without a root only the time is filled in, and the summary stays as it was.
    if (!root_) return s;
    s.position = root_->position();
    const Vector3 e = root_->eulerAngles();
    s.heading = e.y;
    // Euler angles run from 0 to 360, and DeltaAngle brings them to the range around zero: an x of
    // 350 becomes a pitch of +10, nose up.
    s.pitch = Mathf::DeltaAngle(0, -e.x);
    s.bank = Mathf::DeltaAngle(0, -e.z);
    s.velocity = rb_ ? rb_->velocity() : Vector3{};
    const float h = s.heading * radiansPerDegree;
    // The velocity is projected onto the heading, so sideways flight reads 0. At heading 90, 10
    // m/s along +x reads about 19.4 knots.
    s.airspeed =
        std::max(s.velocity.x * std::sin(h) + s.velocity.z * std::cos(h), 0.0f) * knotsPerMetrePerSecond;
    s.verticalSpeed = s.velocity.y * feetPerMinutePerMetrePerSecond;
    // From a metre up, so that skids resting on the ground still see it.
    float ground;
    s.heightAboveGround = FlightAutopilot::groundHeight(s.position + Vector3::up(), ground_, ground)
                              ? (s.position.y - ground) * feetPerMetre
                              : -1.0f;
    if (engine_) s.engineSpeed = engine_->actualEngineSpeed;
    if (rotator_) s.visualRotorSpeed = rotator_->actualRotorSpeed;
    if (rotor_) {
        s.physicsRotorSpeed = rotor_->actualRotorSpeed;
        s.desiredLift = rotor_->desiredLift;
        s.actualLift = rotor_->actualLift;
        s.groundEffectForce = rotor_->groundEffectForce;
        s.vortexRingEfficiency = rotor_->rotorEfficiencyFactor;
    }
    if (fuel_) s.fuel = fuel_->totalFuelRemaining();
    if (rb_) s.mass = rb_->mass;
    if (autopilot_) s.activeWaypoint = autopilot_->activeWaypoint;

    // The first sample sets the baselines, so distance and fuel used start at 0, and a flight that
    // begins below height 0 still gets a true highest point.
    if (first_) {
        startFuel_ = s.fuel;
        summary_.highestPoint = s.position.y;
        last_ = s.position;
        first_ = false;
    }
    // Adds the straight horizontal line between two samples; widely spaced samples cut the corners
    // of a curved path.
    summary_.distanceFlown += Vector3{s.position.x - last_.x, 0, s.position.z - last_.z}.magnitude();
    last_ = s.position;
    summary_.highestPoint = std::max(summary_.highestPoint, s.position.y);
    summary_.fuelUsed = startFuel_ - s.fuel;
    if (autopilot_) {
        // Waypoints are flown in order, so the index of the current one equals the number already
        // passed.
        summary_.waypointsReached = autopilot_->activeWaypoint;
        summary_.waypointCount = autopilot_->waypointCount;
    }
    const float height = s.heightAboveGround / feetPerMetre;
    if (s.heightAboveGround >= 0 && height > 1) airborne_ = true;
    // The two thresholds keep a small bounce from counting twice: after a touchdown below 0.15 m,
    // the helicopter must rise above 1 m before another can count. A later touchdown overwrites
    // the vertical speed.
    if (airborne_ && s.heightAboveGround >= 0 && height < 0.15f) {
        airborne_ = false;
        summary_.touchedDown = true;
        summary_.touchdownVerticalSpeed = s.verticalSpeed;
    }
    return s;
}

// The 23 names must stay in the order in which appendCsv() writes its values.
const char* FlightRecorder::csvHeader() {
    return "time_s,x_m,y_m,z_m,heading_deg,pitch_deg,bank_deg,vx_mps,vy_mps,vz_mps,airspeed_kt,"
           "vertical_speed_fpm,height_above_ground_ft,engine_pct,rotor_visual_pct,rotor_physics_pct,"
           "desired_lift_n,actual_lift_n,vortex_ring_efficiency,ground_effect_n,fuel_lb,mass_kg,active_"
           "waypoint";
}

namespace {
// Fixed-point text, the same on every machine and locale.
void put(std::string& out, float v, int decimals) {
    // The largest float has 39 digits before the point; with a sign, the point and four decimals
    // that makes 45 characters, so 48 are enough. More decimals would need a larger buffer.
    char buffer[48];
    const auto r = engine::toChars(buffer, buffer + sizeof buffer, static_cast<double>(v),
                                   std::chars_format::fixed, decimals);
    out.append(buffer, r.ptr);
    out += ',';
}
} // namespace

void FlightRecorder::appendCsv(const FlightSample& s, std::string& out) {
    put(out, s.time, 3);
    put(out, s.position.x, 3);
    put(out, s.position.y, 3);
    put(out, s.position.z, 3);
    put(out, s.heading, 2);
    put(out, s.pitch, 2);
    put(out, s.bank, 2);
    put(out, s.velocity.x, 3);
    put(out, s.velocity.y, 3);
    put(out, s.velocity.z, 3);
    put(out, s.airspeed, 2);
    put(out, s.verticalSpeed, 1);
    put(out, s.heightAboveGround, 2);
    put(out, s.engineSpeed, 2);
    put(out, s.visualRotorSpeed, 2);
    put(out, s.physicsRotorSpeed, 2);
    put(out, s.desiredLift, 1);
    put(out, s.actualLift, 1);
    put(out, s.vortexRingEfficiency, 4);
    put(out, s.groundEffectForce, 1);
    put(out, s.fuel, 3);
    put(out, s.mass, 3);
    // Written without put(), since the last column takes no comma after it.
    out += std::to_string(s.activeWaypoint);
}

} // namespace Rotavex::HelicopterSimulation
