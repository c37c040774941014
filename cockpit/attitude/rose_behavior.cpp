/*
 * Turns a helicopter's heading and ground velocity into the angles of the compass card and track
 * marker, and fills in the heading and range texts. setHcSetup picks up the helicopter's parts and
 * updateRender reads them at each call. Without a body the widgets stay as they were; without a
 * range controller only the labels do.
 */
#include "cockpit/attitude/rose_behavior.h"

#include "cockpit/framework/instrument_math.h"

#include <cmath>

namespace Rotavex::MFD {

void RoseBehavior::updateRender() {
    if (!body) return;
    float h = headingOf(*body);
    const engine::Vector3 w = inHeadingFrame(rb ? rb->velocity() : engine::Vector3{}, h);
    float t = -std::atan2(w.x, w.z) * 57.29578f;
    // Only the forward component is tested, so drift straight to the side hides the marker too,
    // while backward flight shows it.
    if (trackBall) trackBall->gameObject()->setActive(std::fabs(w.z) > 0.1f);
    while (h >= 360.5f) h -= 360;
    while (h < 0.5f) h += 360;
    while (t >= 360) t -= 360;
    while (t < 0) t += 360;
    // By now h lies from 0.5 up to 360.5, which headingText rounds to 001..360: a heading of 0.2
    // has become 360.2 and reads 360, not 000.
    if (rose) setLocalZ(*rose, h + rotationAtZero);
    if (trackBall) setLocalZ(*trackBall, t);
    if (readout) readout->text = headingText(h);
    if (!rangeController) return;
    const float r = rangeController->getRange();
    // Four labels at a range of 10 read 2.5, 5, 7.5 and 10.
    const float k = static_cast<float>(ranges.size());
    for (size_t i = 0; i < ranges.size(); ++i)
        if (engine::Text* label = ranges[i].get()) label->text = floatText(r / k * static_cast<float>(i + 1));
}

void RoseBehavior::setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) {
    body = iHcSetup ? &iHcSetup->transform() : nullptr;
    rb = iHcSetup ? iHcSetup->getComponent<engine::Rigidbody>() : nullptr;
    rangeController = iHcSetup ? iHcSetup->getComponent<HelicopterSimulation::MfdRangeController>() : nullptr;
}

void RoseBehavior::reflect(engine::ClassBuilder<RoseBehavior>& c) {
    c.field("rose", &RoseBehavior::rose);
    c.field("trackBall", &RoseBehavior::trackBall);
    c.field("readout", &RoseBehavior::readout);
    c.field("rotationAtZero", &RoseBehavior::rotationAtZero);
    c.field("ranges", &RoseBehavior::ranges);
    c.field("body", &RoseBehavior::body);
    c.field("rb", &RoseBehavior::rb);
    c.field("rangeController", &RoseBehavior::rangeController);
}

} // namespace Rotavex::MFD
