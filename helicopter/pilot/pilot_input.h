#pragma once
// The pilot's devices made into commands. Keys are all or nothing, so each key's axis ramps
// toward full over a time constant while held and back to the trim point when let go; trim keys
// move the rest point of cyclic and pedals, and "trim to current" makes what is held now the
// rest point. The collective is a lever, not a spring: its keys move it, and it stays where it
// is left. Sticks and the mouse map straight through a dead zone and an expo curve.

#include "helicopter/pilot/control_set.h"

namespace Rotavex::HelicopterSimulation {

// What the devices hold in one step.
struct PilotDevices {
    ControlSet keys;   // -1, 0 or +1 per control from its pair of keys
    ControlSet sticks; // -1..1 per control from a stick or the mouse, as the device reads
    float trimX = 0, trimY = 0, trimPedals = 0; // -1..1: trim keys held
    bool trimToCurrent = false;                 // its key went down
};

struct PilotInputSettings {
    float keyRampTime = 0.3f; // s: time constant of a key's ramp toward full and back
    float leverRate = 0.5f;   // collective travel a second with its key held (full travel in 4 s)
    float trimRate = 0.2f;    // trim travel a second with a trim key held
    float deadZone = 0.05f;   // stick travel read as 0
    float expo = 0.3f;        // 0 linear, 1 cubic: how much finer a stick is about its centre
};

// A stick's reading through the dead zone (travel inside it reads 0, the rest is stretched back
// to full) and the expo curve (1 − expo) × x + expo × x³. Odd: the sign is kept.
float stickCurve(float value, float deadZone, float expo);

class PilotInput {
public:
    // One step of `dt` seconds; true when the pilot moved something (a key, a stick out of its
    // dead zone, a trim).
    bool step(const PilotDevices& devices, const PilotInputSettings& settings, float dt);

    // The pilot's controls: the collective lever, and cyclic and pedals about their trim.
    const ControlSet& command() const { return command_; }
    // The collective as a demand (-1..1: the key's ramp plus the stick), for a source that
    // reads it as a climb rather than a lever position.
    float collectiveDemand() const { return demand_; }
    float trimX() const { return trim_.cyclicX; }
    float trimY() const { return trim_.cyclicY; }
    float trimPedals() const { return trim_.pedals; }

    // Puts the lever where the collective is, so that a source handing over moves nothing.
    void setLever(float position);
    // Hands off: trims and ramps at rest, the lever at `lever`.
    void reset(float lever);

private:
    ControlSet ramp_;    // each key's ramp: cyclic and pedals toward full or the trim, collective 0..±1
    ControlSet trim_;    // rest points (the collective's is unused)
    ControlSet command_; // what the pilot asks
    float lever_ = 0, demand_ = 0;
};

} // namespace Rotavex::HelicopterSimulation
