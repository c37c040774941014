/*
 * Turns one step of device readings into the pilot's commands. Trims move first, because the key
 * ramps head for them; sticks are then added on top, and the collective lever is moved last by a
 * ramp of its own. Ramps, trims and lever carry over between steps, so step() should run once for
 * each step of `dt`.
 */
#include "helicopter/pilot/pilot_input.h"

#include <algorithm>
#include <cmath>

namespace Rotavex::HelicopterSimulation {

namespace {
float clamp1(float v) {
    return std::clamp(v, -1.0f, 1.0f);
}

// The key's target: full toward the key held, the rest point without one.
float keyTarget(float key, float rest) {
    return key > 0 ? 1.0f : key < 0 ? -1.0f : rest;
}
} // namespace

float stickCurve(float value, float deadZone, float expo) {
    // A NaN let through here would be stored in the lever and stay there.
    if (!std::isfinite(value)) return 0;
    const float travel = std::min(std::fabs(value), 1.0f);
    // The cap keeps the divisor below from reaching 0.
    deadZone = std::clamp(deadZone, 0.0f, 0.95f);
    if (travel <= deadZone) return 0;
    // With a dead zone of 0.05 and expo 0.3, a reading of 0.525 gives x = 0.5 and y = 0.35 +
    // 0.0375 = 0.3875.
    const float x = (travel - deadZone) / (1 - deadZone);
    expo = std::clamp(expo, 0.0f, 1.0f);
    const float y = (1 - expo) * x + expo * x * x * x;
    return value < 0 ? -y : y;
}

bool PilotInput::step(const PilotDevices& d, const PilotInputSettings& s, float dt) {
    // The share of the remaining gap closed in this step: about 6.5% for 0.02 s at a time constant
    // of 0.3 s. The exponential makes the ramp independent of step length.
    const float follow = s.keyRampTime > 0 ? 1 - std::exp(-dt / s.keyRampTime) : 1.0f;
    const ControlSet stick{
        stickCurve(d.sticks.collective, s.deadZone, s.expo), stickCurve(d.sticks.cyclicX, s.deadZone, s.expo),
        stickCurve(d.sticks.cyclicY, s.deadZone, s.expo), stickCurve(d.sticks.pedals, s.deadZone, s.expo)};
    const bool moved = d.keys.collective != 0 || d.keys.cyclicX != 0 || d.keys.cyclicY != 0 ||
                       d.keys.pedals != 0 || stick.collective != 0 || stick.cyclicX != 0 ||
                       stick.cyclicY != 0 || stick.pedals != 0 || d.trimX != 0 || d.trimY != 0 ||
                       d.trimPedals != 0 || d.trimToCurrent;

    trim_.cyclicX = clamp1(trim_.cyclicX + s.trimRate * clamp1(d.trimX) * dt);
    trim_.cyclicY = clamp1(trim_.cyclicY + s.trimRate * clamp1(d.trimY) * dt);
    trim_.pedals = clamp1(trim_.pedals + s.trimRate * clamp1(d.trimPedals) * dt);

    // Cyclic and pedals: each key's ramp heads for full or for the trim; a stick adds to it.
    ramp_.cyclicX += (keyTarget(d.keys.cyclicX, trim_.cyclicX) - ramp_.cyclicX) * follow;
    ramp_.cyclicY += (keyTarget(d.keys.cyclicY, trim_.cyclicY) - ramp_.cyclicY) * follow;
    ramp_.pedals += (keyTarget(d.keys.pedals, trim_.pedals) - ramp_.pedals) * follow;
    command_.cyclicX = clamp1(ramp_.cyclicX + stick.cyclicX);
    command_.cyclicY = clamp1(ramp_.cyclicY + stick.cyclicY);
    command_.pedals = clamp1(ramp_.pedals + stick.pedals);
    // The ramp is set along with the trim, so that it has no gap to close and the control stays
    // put once everything is let go.
    if (d.trimToCurrent) {
        trim_.cyclicX = ramp_.cyclicX = command_.cyclicX;
        trim_.cyclicY = ramp_.cyclicY = command_.cyclicY;
        trim_.pedals = ramp_.pedals = command_.pedals;
    }

    // The collective: the key's ramp moves the lever (a tap nudges it, a hold sweeps it); a
    // stick out of its dead zone sets it.
    ramp_.collective += (keyTarget(d.keys.collective, 0) - ramp_.collective) * follow;
    lever_ = clamp1(lever_ + s.leverRate * ramp_.collective * dt);
    if (stick.collective != 0) lever_ = stick.collective;
    command_.collective = lever_;
    // Unlike the lever, the demand sinks back to 0 when the key is released.
    demand_ = clamp1(ramp_.collective + stick.collective);
    return moved;
}

void PilotInput::setLever(float position) {
    // The command is updated too, so command() agrees with the lever before the next step.
    command_.collective = lever_ = clamp1(position);
}

void PilotInput::reset(float lever) {
    ramp_ = trim_ = ControlSet{};
    command_ = ControlSet{clamp1(lever), 0, 0, 0};
    lever_ = command_.collective;
    demand_ = 0;
}

} // namespace Rotavex::HelicopterSimulation
