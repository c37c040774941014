#pragma once
// The pitch ladder: its own widget moves up and down with the pitch, pinned at the display limits.

#include "cockpit/framework/base_mfd_renderer.h"

namespace Rotavex::MFD {

class PitchBehavior : public BaseMfdRenderer {
    VH_COMPONENT(PitchBehavior, BaseMfdRenderer)
public:
    float positionAtZero = 0;            // anchored y of the ladder at zero pitch
    float translationPer10Degrees = 0;   // ladder travel per 10 degrees of pitch
    float minPitch = 0, maxPitch = 0;    // degrees: display limits
    engine::Ref<engine::Transform> body; // the helicopter root

    void updateRender() override;
    void setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) override;

    static void reflect(engine::ClassBuilder<PitchBehavior>& c);
};

} // namespace Rotavex::MFD
