/*
 * Turns the bank scale and shifts the slip indicator from the state of the helicopter given to
 * setHcSetup. The two steps are separate: without an indicator or a Rigidbody the scale still
 * turns.
 */
#include "cockpit/attitude/roll_behavior.h"

#include "cockpit/framework/instrument_math.h"

#include <cmath>

namespace Rotavex::MFD {

using engine::Mathf;

void RollBehavior::updateRender() {
    if (!body) return;
    if (engine::RectTransform* scale = rectT.get())
        setLocalZ(scale->transform(), Mathf::Clamp(bankOf(*body), minRoll, maxRoll));
    if (!indicator || !rb) return;
    const engine::Vector3 v = rb->velocity();
    // The track is measured from +z towards +x and turned into degrees. The difference is then
    // wrapped to the short way round: track -170 and heading 170 give -340, which becomes 20.
    float d = std::atan2(v.x, v.z) * 57.29578f - headingOf(*body);
    while (d < -180) d += 360;
    while (d > 180) d -= 360;
    const float s = std::fabs(v.z) > 0.1f ? Mathf::Clamp(d, -maxSlip, maxSlip) : 0.0f;
    engine::Vector3 at = indicator->localPosition();
    // Half of maxSlip gives half of maxDeviation, with the sign kept.
    at.x = s / maxSlip * maxDeviation;
    indicator->setLocalPosition(at);
}

void RollBehavior::setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) {
    body = iHcSetup ? &iHcSetup->transform() : nullptr;
    rbController = iHcSetup ? iHcSetup->getComponent<HelicopterSimulation::RigidBodyController>() : nullptr;
    rb = iHcSetup ? iHcSetup->getComponent<engine::Rigidbody>() : nullptr;
}

void RollBehavior::reflect(engine::ClassBuilder<RollBehavior>& c) {
    c.field("minRoll", &RollBehavior::minRoll);
    c.field("maxRoll", &RollBehavior::maxRoll);
    c.field("indicator", &RollBehavior::indicator);
    c.field("maxSlip", &RollBehavior::maxSlip);
    c.field("maxDeviation", &RollBehavior::maxDeviation);
    c.field("body", &RollBehavior::body);
    c.field("rb", &RollBehavior::rb);
    c.field("rbController", &RollBehavior::rbController);
}

} // namespace Rotavex::MFD
