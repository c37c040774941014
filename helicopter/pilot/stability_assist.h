#pragma once
// The stability assists: a pilot-side controller between the pilot's commands and the flight
// controls. It produces control positions, as a pilot's hands would, and never a force, so the
// flight model is the same with it or without it. Three levels:
//
//   Off    the pilot's commands go to the controls as they are.
//   Basic  rate damping and attitude hold: the cyclic asks for an attitude (full travel 20° of
//          pitch, 25° of bank) and its rest point holds the helicopter level; the pedals ask
//          for a turn rate (full travel 20°/s) and, let go, hold the heading. The collective
//          stays the pilot's lever.
//   Full   Basic's pedals; the cyclic asks for a ground speed along the nose (full forward 70
//          kt, back 15 kt, sideways 20 kt) and, let go while slow, holds the helicopter over the
//          point where it stopped (the hover hold); the collective asks for a climb (1000
//          ft/min up, 500 down, less near the ground: 100 ft/min more per 12.5 ft of height, so
//          a touchdown comes at about 100) and, let go, holds the height (above the ground,
//          by the radio height, when below 100 ft; else above the sea, as also where the
//          ground goes out of reach); let go within 3 ft of the ground, it sets down. Held low over rising
//          ground, it climbs for the ground ahead, and slows the ground speed asked for where that rises
//          faster than it can climb. On the ground and not climbing it keeps the collective down and the
//          helicopter level.

#include "engine/engine.h"
#include "helicopter/pilot/control_set.h"
#include "helicopter/pilot/flight_laws.h"

namespace Rotavex::HelicopterSimulation {

class PilotInput;

enum class AssistLevel { Off, Basic, Full };

// What the assists read besides the laws' attitude.
struct AssistSense {
    engine::Vector3 position, velocity; // world, m and m/s
    float heightAboveGround = 1e4f;     // m, from the root (the skids) straight down
    bool overGround = false;            // a ground was found below, within reach
    float groundRise = 0;               // m/s the ground below rises at, as the helicopter moves
    float slopeAhead = 0;               // the steepest rise of the ground ahead over its distance
    bool onGround = false;              // standing on its skids
};

class StabilityAssist {
public:
    StabilityAssist() {
        laws_.climbTrimGain = 0.05f;
        laws_.bodyDrag = true;
    }
    bool bind(engine::GameObject& root) { return laws_.bind(root); }
    bool ready() const { return laws_.ready(); }

    // One step: the controls for the pilot's commands at this level.
    ControlSet step(AssistLevel level, const PilotInput& pilot, const AssistSense& sense, float dt);
    // Lets go of every hold and integrator (a new level, a reset, another source handing over).
    void release();

    // The channels holding now, and what they hold: for the screen and for scripts.
    bool headingHold = false, heightHold = false, hoverHold = false;
    bool radioHeight = false;   // the height held is above the ground (else above the sea)
    float heldHeading = 0;      // degrees
    float heldHeight = 0;       // m
    engine::Vector3 hoverPoint; // world

    static constexpr float MaxPitch = 20, MaxBank = 25;                         // degrees (Basic)
    static constexpr float MaxTurnRate = 20;                                    // degrees a second
    static constexpr float MaxForward = 70, MaxBackward = 15, MaxSideways = 20; // knots (Full)
    static constexpr float ClimbRate = 1000, DescentRate = 500;                 // ft/min (Full)
    static constexpr float RadioHeightBelow = 100;                              // ft

private:
    float pedals(float command, float dt);
    float collective(float demand, const AssistSense& s, float dt);
    void cyclicForVelocity(const ControlSet& command, const AssistSense& s, ControlSet& out);

    FlightLaws laws_;
    bool fresh_ = true; // the next step starts the laws from the attitude as it is
};

} // namespace Rotavex::HelicopterSimulation
