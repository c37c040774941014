#pragma once
// The formulas of the main and tail rotors, as plain functions of their inputs, so that each
// can be read (and tested) on its own. FlightControlsPhysicsController applies them.

#include "helicopter/setup/helicopter_setup.h"

namespace Rotavex::HelicopterSimulation::RotorModel {

// Settling with power: 1 while the rotor is not sinking faster than verticalSpeed (ft/min) or
// moves at horizontalSpeed (knots) or more; below that, the factor f of the sink rate (1 at
// verticalSpeed, E2 at twice it, E4 at four times it and beyond, linear between) scaled by
// k = 0.5 + 0.5 × horizontal speed / horizontalSpeed. Velocity in m/s, world axes.
float vortexRingEfficiency(engine::Vector3 velocity, const HelicopterSetup::VortexRingStatePerameters& p);

// The lift the rotor is heading for: the collective (-1..+1) picks between minimumLift and
// maximumLift, scaled by the engine speed (percent) and the vortex-ring efficiency.
float desiredLift(float engineSpeed, float collective, float minimumLift, float maximumLift,
                  float efficiency);

// The five lifts that together make `lift`: the cyclic share split over four points D/4 from
// the hub (right, left, front, back), moved by the cyclic positions, and the rest at the hub.
struct LiftPoints {
    float right, left, front, back, centre;
};
LiftPoints liftPoints(float lift, float liftCyclicPercentage, float cyclicX, float cyclicY);

// Reaction torque about the body's up axis: maxRotorTorque at maximumLift, 0 at minimumLift,
// negative below it.
float reactionTorque(float lift, float minimumLift, float maximumLift, float maxRotorTorque);

// Extra lift near the ground, in percent of the lift, with the rotor `height` metres up.
float groundEffectPercent(float height, float rotorDiameter,
                          const HelicopterSetup::GroundEffectParameters& p);

// The physics rotor speed (percent) the rotor heads for: a lift increase still to come droops
// it, a decrease overspeeds it, by rotorSpeedChangeFactor per unit of relative change.
float rotorSpeedTarget(float desiredLift, float actualLift, float engineSpeed, float rotorSpeedChangeFactor);

// Unit conversions of the pilot-facing values.
inline constexpr float knotsPerMetrePerSecond = 1.94384f;
inline constexpr float feetPerMinutePerMetrePerSecond = 196.85f;
inline constexpr float feetPerMetre = 3.28084f;
inline constexpr float metresPerNauticalMile = 1852.0f;
inline constexpr float radiansPerDegree = 0.017453292f;

} // namespace Rotavex::HelicopterSimulation::RotorModel
