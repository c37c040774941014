#include "helicopter/pilot/stability_assist.h"

#include "helicopter/pilot/pilot_input.h"
#include "helicopter/rotor/rotor_model.h"

#include <algorithm>
#include <cmath>

namespace Rotavex::HelicopterSimulation {

using engine::Mathf;
using engine::Vector3;
using namespace RotorModel;

namespace {
constexpr float Centred = 0.02f;        // a command this close to its rest point is let go
constexpr float HoldHeightGain = 0.18f; // climb rate per metre of height error, per second
constexpr float SteadyClimb = 0.3f;     // m/s: climbs asked and made within this are a steady hold
constexpr float HeightLead = 1.8f;      // s of climb taken into a height caught on the way
constexpr float DriftGain = 0.35f;      // velocity per metre of drift, per second
constexpr float SetDownBelow = 1;       // m: a height caught lower than this is a landing
constexpr float HoverCatch = 1.5f;      // m/s: slower than this, a let-go cyclic holds the point
constexpr float HeadingCatch = 3;       // degrees a second: slower, let-go pedals hold the heading

// The sink allowed at a height above the ground (ft): 100 ft/min at the skids, 8 more per foot
// up to the descent rate.
float sinkAllowed(float heightFeet) {
    return std::clamp(100 + 8 * heightFeet, 100.0f, StabilityAssist::DescentRate) /
           feetPerMinutePerMetrePerSecond;
}
} // namespace

void StabilityAssist::release() {
    headingHold = heightHold = hoverHold = radioHeight = false;
    fresh_ = true;
}

float StabilityAssist::pedals(float command, float dt) {
    const FlightLaws::Attitude& now = laws_.attitude();
    if (std::fabs(command) > Centred) {
        headingHold = false;
        return laws_.pedalsForRate(command * MaxTurnRate);
    }
    if (!headingHold && std::fabs(laws_.rate().heading) < HeadingCatch) {
        headingHold = true;
        heldHeading = now.heading;
    }
    return headingHold ? laws_.pedalsForHeading(heldHeading, dt) : laws_.pedalsForRate(0);
}

float StabilityAssist::collective(float demand, const AssistSense& s, float dt) {
    const float heightFeet = s.heightAboveGround * feetPerMetre;
    float climb;
    if (std::fabs(demand) > Centred) {
        heightHold = false;
        climb = demand > 0 ? demand * ClimbRate / feetPerMinutePerMetrePerSecond
                           : demand * DescentRate / feetPerMinutePerMetrePerSecond;
    } else {
        if (!heightHold) {
            // Caught on the way: the height the climb would carry it to.
            heightHold = true;
            radioHeight = heightFeet < RadioHeightBelow;
            heldHeight = (radioHeight ? s.heightAboveGround : s.position.y) + s.velocity.y * HeightLead;
            if (radioHeight) heldHeight = std::max(heldHeight, 0.0f);
        }
        if (radioHeight && !s.overGround) {
            // The ground is gone from below (off the edge of the land): hold the altitude.
            radioHeight = false;
            heldHeight = s.position.y;
        }
        // Above the ground the climb also follows the ground as it rises and falls.
        const float height = radioHeight ? s.heightAboveGround : s.position.y;
        const float ahead = s.slopeAhead * FlightLaws::horizontal(s.velocity).magnitude();
        const float rise = radioHeight ? std::max(s.groundRise, ahead) : 0.0f;
        climb = std::min(HoldHeightGain * (heldHeight - height) + rise,
                         ClimbRate / feetPerMinutePerMetrePerSecond);
        // Let go just above the ground: that is a landing; it sets down.
        if (radioHeight && heldHeight < SetDownBelow) climb = -sinkAllowed(heightFeet);
    }
    climb = std::max(climb, -sinkAllowed(heightFeet));
    if (s.onGround && climb <= 0.05f) {
        // Down and staying down: no lift to hold, nothing for the trims to learn.
        laws_.reset();
        heightHold = false;
        return -1;
    }
    // The trim learns the machine while a height is held steady, not from the lag of a climb
    // or of the catch after one.
    laws_.climbTrimLearns =
        heightHold && std::fabs(climb) < SteadyClimb && std::fabs(s.velocity.y) < SteadyClimb;
    return laws_.collectiveFor(climb, heightFeet, dt);
}

void StabilityAssist::cyclicForVelocity(const ControlSet& c, const AssistSense& s, ControlSet& out) {
    const FlightLaws::Attitude& now = laws_.attitude();
    const FlightLaws::Attitude& rate = laws_.rate();
    Vector3 wanted;
    if (std::fabs(c.cyclicX) > Centred || std::fabs(c.cyclicY) > Centred) {
        hoverHold = false;
        const float h = now.heading * radiansPerDegree;
        const Vector3 forward{std::sin(h), 0, std::cos(h)}, right{std::cos(h), 0, -std::sin(h)};
        const float along = c.cyclicY * (c.cyclicY > 0 ? MaxForward : MaxBackward) / knotsPerMetrePerSecond;
        wanted = forward * along + right * (c.cyclicX * MaxSideways / knotsPerMetrePerSecond);
        // Low over ground ahead that rises faster than the climb can follow at this speed, slower.
        const float climbable = 0.7f * ClimbRate / feetPerMinutePerMetrePerSecond;
        if (radioHeight && s.slopeAhead > 0) wanted = FlightLaws::limited(wanted, climbable / s.slopeAhead);
    } else {
        if (!hoverHold && FlightLaws::horizontal(s.velocity).magnitude() < HoverCatch) {
            hoverHold = true;
            hoverPoint = s.position;
        }
        if (hoverHold)
            wanted = FlightLaws::limited(FlightLaws::horizontal(hoverPoint - s.position) * DriftGain, 3);
    }
    const FlightLaws::Tilt tilt = laws_.tiltFor(wanted);
    out.cyclicY = laws_.cyclicFor(tilt.noseDown, now.noseDown, rate.noseDown);
    out.cyclicX = laws_.cyclicFor(tilt.rightDown, now.rightDown, rate.rightDown);
}

ControlSet StabilityAssist::step(AssistLevel level, const PilotInput& pilot, const AssistSense& s, float dt) {
    const ControlSet& c = pilot.command();
    if (level == AssistLevel::Off || !laws_.ready()) {
        release();
        return c;
    }
    if (fresh_) {
        laws_.settle();
        fresh_ = false;
    }
    laws_.sense(dt);
    const FlightLaws::Attitude& now = laws_.attitude();
    const FlightLaws::Attitude& rate = laws_.rate();

    ControlSet out = c;
    out.pedals = pedals(c.pedals, dt);
    if (level == AssistLevel::Basic) {
        heightHold = hoverHold = false;
        out.cyclicY = laws_.cyclicFor(c.cyclicY * MaxPitch, now.noseDown, rate.noseDown);
        out.cyclicX = laws_.cyclicFor(c.cyclicX * MaxBank, now.rightDown, rate.rightDown);
    } else {
        out.collective = collective(pilot.collectiveDemand(), s, dt);
        if (s.onGround && out.collective <= -1) {
            // Standing: level, and no drift to null against the skids' grip.
            hoverHold = false;
            out.cyclicY = laws_.cyclicFor(0, now.noseDown, rate.noseDown);
            out.cyclicX = laws_.cyclicFor(0, now.rightDown, rate.rightDown);
        } else {
            cyclicForVelocity(c, s, out);
        }
    }
    out.cyclicX = Mathf::Clamp(out.cyclicX, -1.0f, 1.0f);
    out.cyclicY = Mathf::Clamp(out.cyclicY, -1.0f, 1.0f);
    out.pedals = Mathf::Clamp(out.pedals, -1.0f, 1.0f);
    return out;
}

} // namespace Rotavex::HelicopterSimulation
