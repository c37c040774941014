#pragma once
// Reads one helicopter's state as the pilot's instruments would show it, for telemetry, the
// fly command's summary and tests. Not a component: it holds the root it reads.

#include "engine/engine.h"

#include <string>

namespace engine {
class Rigidbody;
}

namespace Rotavex::HelicopterSimulation {

class HelicopterSetup;
class EngineController;
class FuelController;
class FlightControlsPhysicsController;
class RotorRotator;
class FlightAutopilot;

struct FlightSample {
    float time = 0;                         // game seconds
    engine::Vector3 position;               // world, metres (the root: on the ground between the skids)
    float heading = 0, pitch = 0, bank = 0; // degrees: 0..360 from north; nose up; right side down
    engine::Vector3 velocity;               // world, m/s
    float airspeed = 0;                     // knots, forward (flying backwards reads 0)
    float verticalSpeed = 0;                // ft/min
    float heightAboveGround = 0;            // ft, from the root straight down; -1 over no ground
    float engineSpeed = 0, visualRotorSpeed = 0, physicsRotorSpeed = 0; // percent
    float desiredLift = 0, actualLift = 0, groundEffectForce = 0;       // newtons
    float vortexRingEfficiency = 1;
    float fuel = 0, mass = 0; // pounds, kilograms
    int activeWaypoint = -1;  // the autopilot's; -1 without one
};

class FlightRecorder {
public:
    // The ground is what the autopilot (else the flight
    // model) counts as ground; every layer but "Ignore Raycast" without either.
    explicit FlightRecorder(HelicopterSetup& root);

    // The state now; also folds it into the summary.
    FlightSample sample();

    struct Summary {
        float distanceFlown = 0;  // metres along the path, horizontally
        float highestPoint = 0;   // metres, world height of the root
        float fuelUsed = 0;       // pounds
        int waypointsReached = 0; // by the autopilot
        int waypointCount = 0;
        bool touchedDown = false;         // came down onto the ground after being more than 1 m up
        float touchdownVerticalSpeed = 0; // ft/min as the skids met the ground (the last time)
    };
    const Summary& summary() const { return summary_; }

    // Comma-separated telemetry: the header line, and one sample's line (no line end).
    static const char* csvHeader();
    static void appendCsv(const FlightSample& s, std::string& out);

private:
    engine::Ref<engine::Transform> root_;
    engine::Ref<engine::Rigidbody> rb_;
    engine::Ref<EngineController> engine_;
    engine::Ref<FuelController> fuel_;
    engine::Ref<FlightControlsPhysicsController> rotor_;
    engine::Ref<RotorRotator> rotator_;
    engine::Ref<FlightAutopilot> autopilot_;
    uint32_t ground_;
    Summary summary_;
    bool first_ = true, airborne_ = false;
    float startFuel_ = 0;
    engine::Vector3 last_;
};

} // namespace Rotavex::HelicopterSimulation
