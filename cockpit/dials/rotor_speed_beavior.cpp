/*
 * Shows rotor speed as a needle angle, a number and a colour shared by needle, readout and arcs.
 * updateRender takes the speed from the bound rotor, has needleAngleAt turn it into an angle, and
 * has colourAt judge that angle, not the percentage. The colour limits therefore have to be
 * changed together with the needle's calibration. Without a rotor the widgets stay as they were.
 */
#include "cockpit/dials/rotor_speed_beavior.h"

#include "cockpit/framework/instrument_math.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Rotavex::MFD {

using engine::Mathf;

namespace {
// Within the closed interval of the two limits, taken in either order, the ends compared
// approximately.
bool between(float a, float limit1, float limit2) {
    // The angle comes out of an interpolation, so one that should equal a limit may miss it by a
    // rounding error; the approximate tests still count it in.
    return (a >= std::min(limit1, limit2) && a <= std::max(limit1, limit2)) ||
           Mathf::Approximately(a, limit1) || Mathf::Approximately(a, limit2);
}
} // namespace

// 75 percent lands halfway between rotationAt50 and rotationAt100; above 110 the needle stays at
// rotationAt110.
float RotorSpeedBeavior::needleAngleAt(float percent) const {
    static constexpr std::array<float, 4> points{0, 50, 100, 110};
    const std::array<float, 4> angles{rotationAt0, rotationAt50, rotationAt100, rotationAt110};
    return needleAngle(std::fabs(percent), points, angles, Segments::UpperPointIncluded);
}

// Neighbouring bands share a limit and the first match wins, so the order of the tests matters: an
// angle at lowerYellowAngleBoundary is yellow, one at upperYellowAngleBoundary green. What falls
// in no band is red.
engine::Color RotorSpeedBeavior::colourAt(float a) const {
    if (between(a, 0, lowerRedAngleBoundary)) return Red;
    if (between(a, lowerRedAngleBoundary, lowerYellowAngleBoundary)) return Yellow;
    if (between(a, lowerYellowAngleBoundary, upperYellowAngleBoundary)) return Green;
    if (between(a, upperYellowAngleBoundary, upperRedAngleBoundary)) return Yellow;
    return Red;
}

// A speed of 100 gives 105.5 and reads 105, so the number runs ahead of the needle's scale. Unlike
// the needle, it is given the speed with its sign.
std::string RotorSpeedBeavior::readoutText(float percent) {
    return Mathf::IntegerText(percent * 1.05f + 0.5f);
}

void RotorSpeedBeavior::updateRender() {
    if (!rotorRotator) return;
    const float r = rotorRotator->actualRotorSpeed;
    const float a = needleAngleAt(r);
    if (needle) setLocalZ(*needle, a);
    if (readout) readout->text = readoutText(r);

    const engine::Color colour = colourAt(a);
    if (readout) readout->color = colour;
    for (const auto& image : needleImages)
        if (image) image->color = colour;
    // f is the angle of the arc before, and 0 means none has been laid yet. With a at -250 and a
    // width of 50 the arcs go to -250, -300, -350 and then -360, where the clamp holds them. With
    // a at 0 or above f stays 0, so they all lie at 0.
    float f = 0;
    for (const auto& arc : arcs) {
        f = Mathf::Approximately(f, 0) ? a : f - arcAngularWidth;
        f = Mathf::Clamp(f, -360.0f, 0.0f);
        // f has already moved on, so an empty slot still takes up one arc width.
        if (arc) arc->setLocalEulerAngles({0, 0, f});
    }
    for (const auto& image : arcImages)
        if (image) image->color = colour;
}

void RotorSpeedBeavior::setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) {
    rotorRotator = iHcSetup ? iHcSetup->getComponent<HelicopterSimulation::RotorRotator>() : nullptr;
}

void RotorSpeedBeavior::reflect(engine::ClassBuilder<RotorSpeedBeavior>& c) {
    c.field("needle", &RotorSpeedBeavior::needle);
    c.field("needleImages", &RotorSpeedBeavior::needleImages);
    c.field("arcs", &RotorSpeedBeavior::arcs);
    c.field("arcImages", &RotorSpeedBeavior::arcImages);
    c.field("arcAngularWidth", &RotorSpeedBeavior::arcAngularWidth);
    c.field("lowerRedAngleBoundary", &RotorSpeedBeavior::lowerRedAngleBoundary);
    c.field("upperRedAngleBoundary", &RotorSpeedBeavior::upperRedAngleBoundary);
    c.field("lowerYellowAngleBoundary", &RotorSpeedBeavior::lowerYellowAngleBoundary);
    c.field("upperYellowAngleBoundary", &RotorSpeedBeavior::upperYellowAngleBoundary);
    c.field("rotationAt0", &RotorSpeedBeavior::rotationAt0);
    c.field("rotationAt50", &RotorSpeedBeavior::rotationAt50);
    c.field("rotationAt100", &RotorSpeedBeavior::rotationAt100);
    c.field("rotationAt110", &RotorSpeedBeavior::rotationAt110);
    c.field("readout", &RotorSpeedBeavior::readout);
    c.field("rotorRotator", &RotorSpeedBeavior::rotorRotator);
}

} // namespace Rotavex::MFD
