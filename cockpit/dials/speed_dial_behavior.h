#pragma once
// The airspeed dial: forward ground speed in knots (flying backwards reads 0) on a needle
// calibrated every 20 knots up to 200, and three rolling digit drums.

#include "cockpit/framework/base_mfd_renderer.h"
#include "physics/rigidbody.h"

namespace Rotavex::MFD {

class SpeedDialBehavior : public BaseMfdRenderer {
    VH_COMPONENT(SpeedDialBehavior, BaseMfdRenderer)
public:
    engine::Ref<engine::Transform> needle;
    // Needle angles (degrees, widget z) at 0, 20, ..., 200 knots.
    float rotationAt0 = 0, rotationAt20 = 0, rotationAt40 = 0, rotationAt60 = 0, rotationAt80 = 0,
          rotationAt100 = 0, rotationAt120 = 0, rotationAt140 = 0, rotationAt160 = 0, rotationAt180 = 0,
          rotationAt200 = 0;
    engine::Ref<engine::Transform> rollingOnes;
    float translationPer1Kts = 0;
    engine::Ref<engine::Transform> rollingTens;
    float translationPer10Kts = 0;
    engine::Ref<engine::Transform> rollingHundreds;
    float translationPer100Kts = 0;
    engine::Ref<engine::Rigidbody> rb;

    // The knots shown for a world velocity and heading.
    static float airspeed(engine::Vector3 velocity, float heading);
    // The needle angle for a speed in knots.
    float needleAngleAt(float knots) const;

    void updateRender() override;
    void setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) override;

    static void reflect(engine::ClassBuilder<SpeedDialBehavior>& c);
};

} // namespace Rotavex::MFD
