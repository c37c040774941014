#pragma once
// The radio altimeter: each physics step a ray straight down from the helicopter root (800 m,
// the default ray layers) measures the height above the ground in feet, which a per-step filter
// eases in; the readout shows it, and RadAltObject only below 2500 ft. The ray starts a metre
// above the root, which sits on the skids: a root settled a hair into the ground still sees
// the ground it stands on rather than what lies beneath it.

#include "cockpit/framework/base_mfd_renderer.h"
#include "ui/widgets/text.h"

namespace Rotavex::MFD {

class RadioAltimeterBehavior : public BaseMfdRenderer {
    VH_COMPONENT(RadioAltimeterBehavior, BaseMfdRenderer)
public:
    static constexpr float rayLength = 800;   // metres
    static constexpr float rayFromAbove = 1;  // metres over the root the ray starts
    static constexpr float shownBelow = 2500; // feet

    engine::Ref<engine::GameObject> RadAltObject; // shown only at low height
    float calibration = 0;                        // feet added to the measured height
    engine::Ref<engine::Text> readout;
    float damping = 0.1f; // filter factor per physics step
    engine::Ref<engine::Transform> helicopterTranform;
    float actualRadAlt = 0;   // feet: the last measurement
    float filteredRadAlt = 0; // feet: what is shown

    void updateRender() override;
    void setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) override;

    static void reflect(engine::ClassBuilder<RadioAltimeterBehavior>& c);

protected:
    void fixedUpdate() override;
};

} // namespace Rotavex::MFD
