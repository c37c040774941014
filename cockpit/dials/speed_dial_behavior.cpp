/*
 * Shows forward speed over the ground in knots on a needle and three digit drums. updateRender
 * passes the rigidbody's velocity and yaw to airspeed, then poses the widgets from that one
 * number, the needle by way of needleAngleAt. The needle stops at its last calibration point while
 * the drums keep counting. Without a rigidbody the widgets stay as they were.
 */
#include "cockpit/dials/speed_dial_behavior.h"

#include "cockpit/framework/instrument_math.h"
#include "helicopter/rotor/rotor_model.h"

#include <array>

namespace Rotavex::MFD {

using engine::Mathf;

// The velocity is turned into the heading frame, where z is forward. Climb and sideways drift drop
// out, and the lower limit of 0 keeps negative speeds away from the needle and the drums.
float SpeedDialBehavior::airspeed(engine::Vector3 velocity, float heading) {
    return Mathf::Max(inHeadingFrame(velocity, heading).z, 0.0f) *
           HelicopterSimulation::RotorModel::knotsPerMetrePerSecond;
}

// 50 knots falls between the points 40 and 60 and gives the angle halfway between rotationAt40 and
// rotationAt60. The two arrays are matched by index, so a new point needs its angle in the same
// place.
float SpeedDialBehavior::needleAngleAt(float knots) const {
    static constexpr std::array<float, 11> points{0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200};
    const std::array<float, 11> angles{rotationAt0,   rotationAt20,  rotationAt40,  rotationAt60,
                                       rotationAt80,  rotationAt100, rotationAt120, rotationAt140,
                                       rotationAt160, rotationAt180, rotationAt200};
    return needleAngle(knots, points, angles, Segments::LowerPointIncluded);
}

void SpeedDialBehavior::updateRender() {
    if (!rb) return;
    const float s = airspeed(rb->velocity(), rb->rotation().eulerAngles().y);
    // Sets all three angles, so a tilt of the widget about x or y is lost, unlike with setLocalZ.
    if (needle) needle->setLocalEulerAngles({0, 0, needleAngleAt(s)});
    // Rolls continuously: 127.5 knots puts it at 7.5 translations.
    if (rollingOnes) rollingOnes->setLocalPosition({0, translationPer1Kts * Mathf::Mod(s, 10), 0});
    // Stands still except in the last knot before each ten: 129.5 gives 2 + 0.5 translations, so
    // it turns over together with the ones drum.
    if (rollingTens) rollingTens->setLocalPosition({0, steppedDrum(s, 100, 10, 1, translationPer10Kts), 0});
    // Moves only in the last knot before each hundred: 199.5 gives 1.5 translations.
    if (rollingHundreds)
        rollingHundreds->setLocalPosition({0, steppedDrum(s, 1000, 100, 1, translationPer100Kts), 0});
}

void SpeedDialBehavior::setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) {
    rb = iHcSetup ? iHcSetup->getComponent<engine::Rigidbody>() : nullptr;
}

void SpeedDialBehavior::reflect(engine::ClassBuilder<SpeedDialBehavior>& c) {
    c.field("needle", &SpeedDialBehavior::needle);
    c.field("rotationAt0", &SpeedDialBehavior::rotationAt0);
    c.field("rotationAt20", &SpeedDialBehavior::rotationAt20);
    c.field("rotationAt40", &SpeedDialBehavior::rotationAt40);
    c.field("rotationAt60", &SpeedDialBehavior::rotationAt60);
    c.field("rotationAt80", &SpeedDialBehavior::rotationAt80);
    c.field("rotationAt100", &SpeedDialBehavior::rotationAt100);
    c.field("rotationAt120", &SpeedDialBehavior::rotationAt120);
    c.field("rotationAt140", &SpeedDialBehavior::rotationAt140);
    c.field("rotationAt160", &SpeedDialBehavior::rotationAt160);
    c.field("rotationAt180", &SpeedDialBehavior::rotationAt180);
    c.field("rotationAt200", &SpeedDialBehavior::rotationAt200);
    c.field("rollingOnes", &SpeedDialBehavior::rollingOnes);
    c.field("translationPer1Kts", &SpeedDialBehavior::translationPer1Kts);
    c.field("rollingTens", &SpeedDialBehavior::rollingTens);
    c.field("translationPer10Kts", &SpeedDialBehavior::translationPer10Kts);
    c.field("rollingHundreds", &SpeedDialBehavior::rollingHundreds);
    c.field("translationPer100Kts", &SpeedDialBehavior::translationPer100Kts);
    c.field("rb", &SpeedDialBehavior::rb);
}

} // namespace Rotavex::MFD
