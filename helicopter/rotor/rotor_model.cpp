/*
 * Computes main-rotor loads and speeds without keeping state: an efficiency from the velocity
 * scales the desired lift, and a lift feeds the five-point split, the reaction torque and the
 * rotor speed target. The lift and torque formulas do not clamp, so a control position outside
 * -1..+1 extrapolates.
 */
#include "helicopter/rotor/rotor_model.h"

#include <cmath>

namespace Rotavex::HelicopterSimulation::RotorModel {

float vortexRingEfficiency(engine::Vector3 v, const HelicopterSetup::VortexRingStatePerameters& p) {
    const float h = std::sqrt(v.x * v.x + v.z * v.z);
    const float V = v.y * feetPerMinutePerMetrePerSecond;
    const float hk = h * knotsPerMetrePerSecond;
    const float vs = p.verticalSpeed, hs = p.horizontalSpeed;
    if (V >= vs) return 1;
    // Also keeps a zero hs out of the division below, as hk is never negative.
    if (hk >= hs) return 1;
    const float k = 0.5f + 0.5f * hk / hs;
    float f;
    // With vs = -700, E2 = 0.75 and E4 = 0.5, sinking at 2100 ft/min gives f = 1 - 0.375 = 0.625.
    if (V < 4 * vs)
        f = p.E4;
    else if (V < 2 * vs)
        f = 2 * p.E2 - p.E4 + V * (p.E4 - p.E2) / (2 * vs);
    else
        f = 2 - p.E2 + V * (p.E2 - 1) / vs;
    return k * f;
}

float desiredLift(float engineSpeed, float collective, float minimumLift, float maximumLift,
                  float efficiency) {
    return (engineSpeed / 100) * (minimumLift + (maximumLift - minimumLift) * (collective + 1) * 0.5f) *
           efficiency;
}

LiftPoints liftPoints(float lift, float liftCyclicPercentage, float cx, float cy) {
    // For a lift of 20000 at 50 percent, cx = 1 puts 0 on the right, 5000 on the left and 10000 at
    // the centre.
    const float cyclic = lift * liftCyclicPercentage / 100;
    const float central = lift * (100 - liftCyclicPercentage) / 100;
    return {(cyclic / 2) * (1 - cx) / 2, (cyclic / 2) * (1 + cx) / 2, (cyclic / 2) * (1 - cy) / 2,
            (cyclic / 2) * (1 + cy) / 2, central};
}

float reactionTorque(float lift, float minimumLift, float maximumLift, float maxRotorTorque) {
    return maxRotorTorque * (lift - minimumLift) / (maximumLift - minimumLift);
}

float groundEffectPercent(float height, float rotorDiameter,
                          const HelicopterSetup::GroundEffectParameters& p) {
    return p.a * std::exp(p.b * height / rotorDiameter);
}

// Dividing by the larger lift keeps q within -1..1 for non-negative lifts: d = 20000, l = 16000
// and factor 0.2 give 96 percent at full engine speed, and the two lifts swapped give 104.
float rotorSpeedTarget(float d, float l, float engineSpeed, float factor) {
    float q;
    if (d - l >= 0 && !engine::Mathf::Approximately(d, 0))
        q = (d - l) / d;
    else if (engine::Mathf::Approximately(l, 0))
        return 0;
    else
        q = (d - l) / l;
    return (engineSpeed / 100) * (1 - factor * q) * 100;
}

} // namespace Rotavex::HelicopterSimulation::RotorModel
