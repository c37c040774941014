/*
 * Watches the helicopter's attitude, rotor disc and ground contact in each physics step and turns
 * a breach of a limit into a crash. fixedUpdate compares the velocity with the one remembered from
 * the step before, and `airborne_` arms the contact checks once the machine has been clear of the
 * ground. crash records the figures and freezes the body, after which fixedUpdate does nothing
 * until a reset. Both resets work out a pose, collective and lift and hand them to restart, which
 * revives the systems and clears the memory of the old flight.
 */
#include "helicopter/crash/crash_monitor.h"

#include "helicopter/autopilot/flight_autopilot.h"
#include "helicopter/controls/flight_controls_position_controller.h"
#include "helicopter/engine/engine_controller.h"
#include "helicopter/engine/fuel_controller.h"
#include "helicopter/pilot/pilot_controls.h"
#include "helicopter/rotor/flight_controls_physics_controller.h"
#include "helicopter/rotor/rotor_model.h"
#include "helicopter/rotor/rotor_rotator.h"

#include <cmath>
#include <cstdio>

namespace Rotavex::HelicopterSimulation {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using namespace RotorModel;

namespace {
constexpr float Airborne = 1;   // m of height that makes the next contact a touchdown
constexpr float JoltReach = 10; // m: a jolt counts as an impact this close to the ground
constexpr int RotorPoints = 8;  // points of the disc looked at for a strike

// Formats take the value first and the limit second. A format with a single placeholder leaves the
// second argument unused, which is why the attitude limits pass 0 for it. Text beyond 95
// characters is cut off.
std::string figure(const char* format, float value, float limit) {
    char text[96];
    std::snprintf(text, sizeof text, format, static_cast<double>(value), static_cast<double>(limit));
    return text;
}
} // namespace

void CrashMonitor::start() {
    rb_ = getComponent<engine::Rigidbody>();
    engine_ = getComponent<EngineController>();
    fuel_ = getComponent<FuelController>();
    rotor_ = getComponent<FlightControlsPhysicsController>();
    controls_ = getComponent<FlightControlsPositionController>();
    rotator_ = getComponent<RotorRotator>();
    autopilot_ = getComponent<FlightAutopilot>();
    pilot_ = getComponent<PilotControls>();
    startPosition_ = transform().position();
    startRotation_ = transform().rotation();
    // The quantities are kept in tank order, because ResetToPad puts them back by index.
    if (const FuelController* fuel = fuel_.get())
        for (const auto& tank : fuel->fuelTanks) startFuel_.push_back(tank.fuelQuantity);
}

// Samples the rim of the disc and compares each point with the ground straight above or below it.
// One ray under the hub, reaching 2 * radius + 2 m below it, first rules out the steps flown well
// clear of the ground, which saves the eight rim rays.
bool CrashMonitor::rotorStrike() const {
    const FlightControlsPhysicsController* rotor = rotor_.get();
    if (!rotor) return false;
    const engine::Transform* hub = rotor->mainRotorTransform.get();
    const engine::Transform& frame = hub ? *hub : transform();
    // Without a hub transform the disc is taken to sit 3.5 m above the root along the body's own
    // up axis.
    const Vector3 centre = hub ? hub->position() : transform().position() + transform().up() * 3.5f;
    const float radius = rotor->mainRotorDiameter / 2;
    const auto layers = static_cast<uint32_t>(terrainLayers);
    // Only a disc within reach of the ground below the hub is looked at closely.
    if (!engine::Physics::Raycast(centre + Vector3::up() * radius, Vector3::down(), 3 * radius + 2, layers))
        return false;
    engine::RaycastHit hit;
    for (int i = 0; i < RotorPoints; ++i) {
        // The points lie 45° apart: i = 0 is to the right, i = 2 straight ahead. They use the
        // frame's axes, so the disc tilts with the machine and a low side is noticed.
        const float a = 6.2831853f * static_cast<float>(i) / RotorPoints;
        const Vector3 tip = centre + (frame.right() * std::cos(a) + frame.forward() * std::sin(a)) * radius;
        // Starting well above the tip lets the ray meet ground that is already higher than the
        // tip. With a 7 m radius it starts 27 m above and ends 27 m below. A tip at 10 m with 0.2
        // m clearance strikes ground at 9.85 m but not at 9.7 m.
        const Vector3 above{tip.x, tip.y + radius + 20, tip.z};
        if (engine::Physics::Raycast(above, Vector3::down(), 2 * radius + 40, layers, hit) &&
            hit.point.y > tip.y - rotorClearance)
            return true;
    }
    return false;
}

// Takes the velocity as an argument because the body's own may already have been changed by the
// contact. The caller must have checked `rb_`, which is dereferenced here without a test. The
// figures are stored before the body is stopped.
void CrashMonitor::crash(std::string what, Vector3 velocity, float bank, float pitch) {
    crashed = true;
    cause = std::move(what);
    crashTime = engine::Time::time();
    impactSinkRate = -velocity.y * feetPerMinutePerMetrePerSecond;
    impactGroundSpeed = Vector3{velocity.x, 0, velocity.z}.magnitude() * knotsPerMetrePerSecond;
    impactBank = bank;
    impactPitch = pitch;
    impactPosition = transform().position();
    ++crashes;
    engine::Rigidbody& body = *rb_;
    body.setVelocity({});
    body.setAngularVelocity({});
    body.isKinematic = true; // the wreck stays where it came to grief
    if (EngineController* engine = engine_.get()) engine->stopEngine();
    if (FlightAutopilot* autopilot = autopilot_.get()) autopilot->mode = FlightAutopilot::Mode::Off;
    engine::Log::warning("crashed: " + cause);
}

// The checks run from the attitude limits through the rotor to the ground contact, and the first
// that fails names the cause.
void CrashMonitor::fixedUpdate() {
    if (crashed || !rb_) return;
    const engine::Rigidbody& body = *rb_;
    const Vector3 v = body.velocity();
    const float dt = engine::Time::deltaTime();
    const Vector3 e = transform().eulerAngles();
    // Euler angles may come as 0 to 360, so DeltaAngle brings them to within 180 either side of
    // zero: an x of 350 becomes 10° nose up, a z of 330 becomes 30° right side down.
    const float pitch = Mathf::DeltaAngle(0, -e.x), bank = Mathf::DeltaAngle(0, -e.z);
    // The first step after start or restart has no earlier velocity, so it is compared with itself
    // and shows no false jolt.
    const Vector3 before = sensed_ ? lastVelocity_ : v;
    // Stored before the returns below, so that a step without contact still leaves its velocity
    // for the next one.
    lastVelocity_ = v;
    sensed_ = true;

    if (std::fabs(bank) > maximumBank)
        return crash(figure("lost control: rolled past %.0f° of bank", maximumBank, 0), before, bank, pitch);
    if (std::fabs(pitch) > maximumPitch)
        return crash(figure("lost control: pitched past %.0f°", maximumPitch, 0), before, bank, pitch);
    if (rotorStrike()) return crash("rotor strike: the blades met the ground", before, bank, pitch);

    engine::RaycastHit hit;
    const Vector3 at = transform().position();
    // The ray starts 1 m above the root so that it still meets ground the root has sunk slightly
    // into; that metre is taken off again. A hit at 1.25 m means a height of 0.25 m. No hit gives
    // 11 m, which counts as airborne and out of jolt reach.
    const float height = engine::Physics::Raycast(at + Vector3::up(), Vector3::down(), 1 + JoltReach,
                                                  static_cast<uint32_t>(terrainLayers), hit)
                             ? hit.distance - 1
                             : JoltReach + 1;
    // Arming at 1 m but touching down at `contactHeight` leaves a gap, so a bounce to 0.8 m is not
    // judged as a second touchdown.
    if (height > Airborne) {
        airborne_ = true;
        touchedDown = false;
    }
    // Gravity's share is taken out, so free fall gives no jolt. Going from -5 m/s to 0 in a 0.02 s
    // step leaves about 5.2 m/s, or 260 m/s², far over the default limit of 60.
    const Vector3 jolt = v - before - engine::Physics::gravity() * dt;
    const bool skidsDown = airborne_ && height < contactHeight;
    const bool joltNear =
        airborne_ && height < JoltReach && dt > 0 && jolt.magnitude() / dt > impactAcceleration;
    if (!skidsDown && !joltNear) return;

    // The impact as it came: the sink and the speed of the step before it.
    const Vector3 impact{before.x, std::min(before.y, v.y), before.z};
    // The lower of the two vertical speeds counts, since the ground may already have stopped the
    // fall: -4 m/s before and 0 now still give about 787 ft/min. A climb gives a negative sink,
    // which passes the limit.
    const float sink = -impact.y * feetPerMinutePerMetrePerSecond;
    const float speed = Vector3{impact.x, 0, impact.z}.magnitude() * knotsPerMetrePerSecond;
    const char* verb = skidsDown ? "touched down" : "hit the ground";
    std::string why;
    // Just the first limit exceeded is named, sink rate before ground speed, bank and pitch. An
    // empty `why` means the impact was within them all.
    if (sink > maximumTouchdownSinkRate)
        why = figure(" at %.0f ft/min (the limit is %.0f)", sink, maximumTouchdownSinkRate);
    else if (speed > maximumTouchdownGroundSpeed)
        why = figure(" at %.0f kt (the limit is %.0f)", speed, maximumTouchdownGroundSpeed);
    else if (std::fabs(bank) > maximumTouchdownBank)
        why = figure(" banked %.0f° (the limit is %.0f°)", std::fabs(bank), maximumTouchdownBank);
    else if (std::fabs(pitch) > maximumTouchdownPitch)
        why = figure(pitch > 0 ? " %.0f° nose up (the limit is %.0f°)"
                               : " %.0f° nose down (the limit is %.0f°)",
                     std::fabs(pitch), maximumTouchdownPitch);
    if (!why.empty()) return crash(verb + why, impact, bank, pitch);
    // A mild jolt without skid contact leaves `airborne_` set, so the touchdown that follows is
    // still judged.
    if (skidsDown) {
        airborne_ = false;
        touchedDown = true;
        touchdownSinkRate = sink;
    }
}

// Shared end of both resets. The body is made dynamic again before its velocities are cleared, and
// the transforms are synced so that physics queries see the new pose. The impact figures and the
// `crashes` count are kept.
void CrashMonitor::restart(Vector3 position, Quaternion rotation, float collective, float lift) {
    engine::Rigidbody* body = rb_.get();
    if (!body) return;
    transform().setPosition(position);
    transform().setRotation(rotation);
    body->isKinematic = false;
    body->setVelocity({});
    body->setAngularVelocity({});
    engine::Physics::SyncTransforms();
    if (EngineController* engine = engine_.get()) {
        engine->setEngineRunning(true);
        // Clearing the starting flag and setting target and actual speed to 100 skips both the
        // start-up ramp and the lag, so there is full power at once.
        engine->engineIsStarting = false;
        engine->calculatedEngineSpeed = engine->actualEngineSpeed = 100;
    }
    if (RotorRotator* rotator = rotator_.get()) rotator->actualRotorSpeed = 100;
    if (FlightControlsPhysicsController* rotor = rotor_.get()) rotor->actualLift = rotor->desiredLift = lift;
    if (FlightControlsPositionController* c = controls_.get()) {
        c->collectivePosition = collective;
        c->cyclicXPosition = c->cyclicYPosition = c->pedalsPosition = 0;
    }
    if (PilotControls* pilot = pilot_.get()) pilot->resetControls(collective);
    crashed = false;
    cause.clear();
    airborne_ = touchedDown = false;
    // Otherwise the first step would be compared with the velocity from before the reset and could
    // pass for a jolt.
    sensed_ = false;
}

void CrashMonitor::ResetToPad() {
    if (FuelController* fuel = fuel_.get())
        for (size_t i = 0; i < fuel->fuelTanks.size() && i < startFuel_.size(); ++i)
            fuel->fuelTanks[i].fuelQuantity = startFuel_[i];
    const FlightControlsPhysicsController* rotor = rotor_.get();
    // Collective fully down goes with the minimum lift, so the machine rests on its pad.
    restart(startPosition_, startRotation_, -1, rotor ? rotor->minimumLift : 0);
}

void CrashMonitor::ResetInAir() {
    Vector3 at = crashed ? impactPosition : transform().position();
    engine::RaycastHit hit;
    // The ray starts 5000 m up, so a position at or under the surface still finds the ground.
    // Without a hit the present height serves as ground.
    const float ground = engine::Physics::Raycast({at.x, at.y + 5000, at.z}, Vector3::down(), 20000,
                                                  static_cast<uint32_t>(terrainLayers), hit)
                             ? hit.point.y
                             : at.y;
    // `resetHeight` is in feet: 100 becomes about 30.5 m.
    at.y = ground + resetHeight / feetPerMetre;
    const Quaternion level = Quaternion::Euler(0, transform().eulerAngles().y, 0);
    // The lift and the collective of a hover, so that it hangs where it is put.
    const FlightControlsPhysicsController* rotor = rotor_.get();
    const float weight = rb_ ? rb_->mass * -engine::Physics::gravity().y : 0;
    float collective = 0;
    // Inverts the linear map from collective -1..+1 to minimum..maximum lift. With lifts of 0 to
    // 40000 N, a weight of 30000 N gives 0.5. The test avoids dividing by an empty range, which
    // leaves the collective at 0.
    if (rotor && rotor->maximumLift > rotor->minimumLift)
        collective = Mathf::Clamp(
            2 * (weight - rotor->minimumLift) / (rotor->maximumLift - rotor->minimumLift) - 1, -1.0f, 1.0f);
    restart(at, level, collective, weight);
}

void CrashMonitor::reflect(engine::ClassBuilder<CrashMonitor>& c) {
    using Self = CrashMonitor;
    // The limits and the public state are registered; the private memory is not, and start and
    // restart set it up.
    c.field("maximumTouchdownSinkRate", &Self::maximumTouchdownSinkRate)
        .field("maximumTouchdownGroundSpeed", &Self::maximumTouchdownGroundSpeed)
        .field("maximumTouchdownBank", &Self::maximumTouchdownBank)
        .field("maximumTouchdownPitch", &Self::maximumTouchdownPitch)
        .field("maximumBank", &Self::maximumBank)
        .field("maximumPitch", &Self::maximumPitch)
        .field("rotorClearance", &Self::rotorClearance)
        .field("contactHeight", &Self::contactHeight)
        .field("impactAcceleration", &Self::impactAcceleration)
        .field("resetHeight", &Self::resetHeight)
        .field("terrainLayers", &Self::terrainLayers)
        .field("crashed", &Self::crashed)
        .field("cause", &Self::cause)
        .field("crashTime", &Self::crashTime)
        .field("impactSinkRate", &Self::impactSinkRate)
        .field("impactGroundSpeed", &Self::impactGroundSpeed)
        .field("impactBank", &Self::impactBank)
        .field("impactPitch", &Self::impactPitch)
        .field("impactPosition", &Self::impactPosition)
        .field("crashes", &Self::crashes)
        .field("touchedDown", &Self::touchedDown)
        .field("touchdownSinkRate", &Self::touchdownSinkRate);
    c.method("ResetToPad", &Self::ResetToPad).method("ResetInAir", &Self::ResetInAir);
}

} // namespace Rotavex::HelicopterSimulation
