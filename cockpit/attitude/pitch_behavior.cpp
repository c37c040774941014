/*
 * Places the ladder from the pitch on each updateRender call, using the body that setHcSetup last
 * supplied. A null setup clears the body, and the ladder then stays where it was.
 */
#include "cockpit/attitude/pitch_behavior.h"

#include "cockpit/framework/instrument_math.h"

namespace Rotavex::MFD {

void PitchBehavior::updateRender() {
    engine::RectTransform* ladder = rectT.get();
    if (!body || !ladder) return;
    const float p = engine::Mathf::Clamp(pitchOf(*body), minPitch, maxPitch);
    engine::Vector3 at = ladder->anchoredPosition3D();
    // With 40 units per 10 degrees, a pitch of 5 degrees puts the ladder 20 units from its zero
    // position.
    at.y = positionAtZero + translationPer10Degrees * p / 10;
    ladder->setAnchoredPosition3D(at);
}

void PitchBehavior::setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) {
    body = iHcSetup ? &iHcSetup->transform() : nullptr;
}

void PitchBehavior::reflect(engine::ClassBuilder<PitchBehavior>& c) {
    c.field("positionAtZero", &PitchBehavior::positionAtZero);
    c.field("translationPer10Degrees", &PitchBehavior::translationPer10Degrees);
    c.field("minPitch", &PitchBehavior::minPitch);
    c.field("maxPitch", &PitchBehavior::maxPitch);
    c.field("body", &PitchBehavior::body);
}

} // namespace Rotavex::MFD
