#pragma once
// A test pilot: flies the helicopter only through the four controls, as a pilot's hands would,
// and never touches the flight model's state. It is one source of the pilot's controls
// (PilotControls steps it and passes what it asks on); without PilotControls beside it, it
// steps itself and writes the four input axes FlightControlsPositionController reads.
//
// Modes:
//   Off    hands off: the axes stay as they were, for the player or a controls table
//   Hover  hold the position where the mode began, at hoverHeight above the ground, on the
//          heading it began with (climbing there first)
//   Plan   climb, fly the waypoints of the scene's FlightPlan in order at cruiseSpeed and
//          cruiseHeight above the ground ahead, then descend and land on landingPoint (the
//          last waypoint without one)
//   Land   fly to landingPoint (straight down where it is without one), descend and land
//
// The laws are cascaded (FlightLaws): height → climb rate → lift → collective; velocity →
// attitude → cyclic; heading → pedals. Descents are held below the vortex-ring onset while slow.

#include "engine/engine.h"
#include "helicopter/pilot/control_set.h"
#include "helicopter/pilot/flight_laws.h"
#include "physics/physics.h"

namespace Rotavex::HelicopterSimulation {

class EngineController;
class FlightControlsPositionController;
class PilotControls;

class FlightAutopilot : public engine::Behaviour {
    VH_COMPONENT(FlightAutopilot, engine::Behaviour)
public:
    enum class Mode { Off, Hover, Plan, Land };
    enum class Phase { Idle, Spooling, Hover, Climb, Cruise, Approach, Descent, Landed };
    static std::vector<std::string> modeNames() { return {"Off", "Hover", "Plan", "Land"}; }
    static std::vector<std::string> phaseNames() {
        return {"Idle", "Spooling", "Hover", "Climb", "Cruise", "Approach", "Descent", "Landed"};
    }

    Mode mode = Mode::Off;
    float cruiseSpeed = 60;               // knots
    float cruiseHeight = 400;             // ft above the highest ground ahead
    float hoverHeight = 50;               // ft above the ground, in Hover
    float climbRate = 1000;               // ft/min at most
    float descentRate = 500;              // ft/min at most: below the vortex-ring onset
    float waypointReachedDistance = 0.1f; // NM, horizontal
    engine::Ref<engine::Transform> landingPoint;
    int terrainLayers = 1; // layer mask of the ground under the helicopter

    // State, readable by scripts and telemetry.
    Phase phase = Phase::Idle;
    int activeWaypoint = 0; // index of the waypoint flown to; the count once all are passed
    int waypointCount = 0;
    float heightAboveGround = 0; // ft, measured from the root (the skids) straight down
    engine::Vector3 target;      // where the current phase leads (x, z) and the height wanted (y, m)
    float targetHeading = 0;     // degrees

    // The height of the ground below a point (metres, world), or false when none is in reach.
    static bool groundHeight(engine::Vector3 at, uint32_t layers, float& height);

    // One physics step of the mode: the controls it asks for, or false while it is Off (it then
    // asks nothing and `out` is left as it is).
    bool step(float dt, ControlSet& out);

    static void reflect(engine::ClassBuilder<FlightAutopilot>& c);

protected:
    void start() override;
    void fixedUpdate() override;

private:
    void engage();
    void flyPhase(float dt);
    void hold(float collective, float cyclicX, float cyclicY, float pedals);
    void fly(const engine::Vector3& velocityWanted, float climbWanted, float headingWanted, float dt);
    float groundAheadPeak(engine::Vector3 from, engine::Vector3 to);
    float heightLoop(float heightWanted, float height, float horizontalSpeed) const;
    float speedForClimb(float altitudeWanted, float altitude, float speed) const;

    engine::Ref<engine::Rigidbody> rb_;
    engine::Ref<EngineController> engine_;
    engine::Ref<FlightControlsPositionController> controls_;
    engine::Ref<PilotControls> path_;
    FlightLaws laws_;
    ControlSet command_;
    std::vector<engine::Ref<engine::Transform>> waypoints_;
    Mode engaged_ = Mode::Off;
    bool started_ = false, airborne_ = false;
    float aheadPeak_ = 0;         // ground height ahead, metres, refreshed now and then
    float aheadPeakDistance_ = 0; // and how far ahead it is
    int aheadAge_ = 1 << 20;      // steps since it was refreshed
    engine::Vector3 holdPoint_;   // where Hover holds, and where a landing ends
    float holdHeading_ = 0;
};

} // namespace Rotavex::HelicopterSimulation
