#pragma once
// The vertical speed dial: feet per minute on a needle calibrated at 0, 500, 1000, 2000, 4000 and
// 6000, climbs turning it the negative way, and a readout in tens of feet per minute. Less than
// 20 ft/min either way reads 0.

#include "cockpit/framework/base_mfd_renderer.h"
#include "physics/rigidbody.h"
#include "ui/widgets/text.h"

#include <string>

namespace Rotavex::MFD {

class VertSpeedBehavior : public BaseMfdRenderer {
    VH_COMPONENT(VertSpeedBehavior, BaseMfdRenderer)
public:
    engine::Ref<engine::Transform> needle;
    float rotationAt0 = 0, rotationAt500 = 0, rotationAt1000 = 0, rotationAt2000 = 0, rotationAt4000 = 0,
          rotationAt6000 = 0;
    engine::Ref<engine::Text> readout;
    engine::Ref<engine::Rigidbody> rb;

    // The vertical speed shown: 0 strictly within 20 ft/min of level, else as it is.
    static float shownFeetPerMinute(float feetPerMinute);
    // The needle angle for a vertical speed in feet per minute.
    float needleAngleAt(float feetPerMinute) const;
    // The readout: to the nearest ten, halves to the even ten.
    static std::string readoutText(float feetPerMinute);

    void updateRender() override;
    void setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) override;

    static void reflect(engine::ClassBuilder<VertSpeedBehavior>& c);
};

} // namespace Rotavex::MFD
