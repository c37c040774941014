#pragma once
// The altimeter: height above the world origin in feet on a hundreds needle (one turn per
// 1000 ft) and a thousands needle (one turn per 10000 ft), both pinned at the display limits,
// and three drums: tens in steps of 20 ft rolling continuously, hundreds rolling in the last
// 10 ft of each hundred, thousands in the last 10 ft of each thousand.

#include "cockpit/framework/base_mfd_renderer.h"
#include "physics/rigidbody.h"

namespace Rotavex::MFD {

class AltitudeDialBehavior : public BaseMfdRenderer {
    VH_COMPONENT(AltitudeDialBehavior, BaseMfdRenderer)
public:
    engine::Ref<engine::Transform> needle100, needle1000;
    float rotationAtZero = 0, rotationPer100Feet = 0;
    engine::Ref<engine::Transform> rollingTens;
    float translationPer20Feet = 0;
    engine::Ref<engine::Transform> rollingHundreds;
    float translationPer100Feet = 0;
    engine::Ref<engine::Transform> rollingTousands;
    float translationPer1000Feet = 0;
    float minAlt = 0, maxAlt = 0; // feet: the needles' limits
    engine::Ref<engine::Rigidbody> rb;

    void updateRender() override;
    void setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) override;

    static void reflect(engine::ClassBuilder<AltitudeDialBehavior>& c);
};

} // namespace Rotavex::MFD
