/*
 * Shows vertical speed in feet per minute on a needle and as a number. updateRender converts the
 * rigidbody's vertical velocity and passes it through shownFeetPerMinute first, so needle and
 * readout rest at 0 together near level flight. Without a rigidbody the widgets stay as they were.
 */
#include "cockpit/dials/vert_speed_behavior.h"

#include "cockpit/framework/instrument_math.h"
#include "helicopter/rotor/rotor_model.h"

#include <array>
#include <cmath>

namespace Rotavex::MFD {

using engine::Mathf;

// The limits are outside the dead band: 19.9 becomes 0 but 20 stays 20.
float VertSpeedBehavior::shownFeetPerMinute(float feetPerMinute) {
    return feetPerMinute > -20 && feetPerMinute < 20 ? 0.0f : feetPerMinute;
}

// One set of angles serves both directions: the magnitude is looked up and the sign applied
// afterwards. A climb of 1500 gives minus the angle halfway between rotationAt1000 and
// rotationAt2000, a descent of 1500 the same angle unnegated.
float VertSpeedBehavior::needleAngleAt(float feetPerMinute) const {
    static constexpr std::array<float, 6> points{0, 500, 1000, 2000, 4000, 6000};
    const std::array<float, 6> angles{rotationAt0,    rotationAt500,  rotationAt1000,
                                      rotationAt2000, rotationAt4000, rotationAt6000};
    const float magnitude = std::fabs(feetPerMinute);
    const float angle = needleAngle(magnitude, points, angles, Segments::UpperPointIncluded);
    // The quotient is just -1 or 1; at zero speed it would be 0 / 0, so that case returns the
    // angle as it is.
    return feetPerMinute == 0 ? angle : angle * (-feetPerMinute / magnitude);
}

// 1234 becomes 123.4, rounds to 123 and reads 1230; a descent keeps its minus sign.
std::string VertSpeedBehavior::readoutText(float feetPerMinute) {
    return std::to_string(Mathf::RoundToInt(feetPerMinute / 10) * 10);
}

void VertSpeedBehavior::updateRender() {
    if (!rb) return;
    const float vs = shownFeetPerMinute(rb->velocity().y *
                                        HelicopterSimulation::RotorModel::feetPerMinutePerMetrePerSecond);
    if (needle) setLocalZ(*needle, needleAngleAt(vs));
    if (readout) readout->text = readoutText(vs);
}

void VertSpeedBehavior::setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) {
    rb = iHcSetup ? iHcSetup->getComponent<engine::Rigidbody>() : nullptr;
}

void VertSpeedBehavior::reflect(engine::ClassBuilder<VertSpeedBehavior>& c) {
    c.field("needle", &VertSpeedBehavior::needle);
    c.field("rotationAt0", &VertSpeedBehavior::rotationAt0);
    c.field("rotationAt500", &VertSpeedBehavior::rotationAt500);
    c.field("rotationAt1000", &VertSpeedBehavior::rotationAt1000);
    c.field("rotationAt2000", &VertSpeedBehavior::rotationAt2000);
    c.field("rotationAt4000", &VertSpeedBehavior::rotationAt4000);
    c.field("rotationAt6000", &VertSpeedBehavior::rotationAt6000);
    c.field("readout", &VertSpeedBehavior::readout);
    c.field("rb", &VertSpeedBehavior::rb);
}

} // namespace Rotavex::MFD
