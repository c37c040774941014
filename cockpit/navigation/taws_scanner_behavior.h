#pragma once
// The two marks that follow the terrain picture's scan line on both sides of the nose; shown
// only while the picture sweeps.

#include "cockpit/framework/base_mfd_renderer.h"
#include "helicopter/taws/taws_image_controller.h"

namespace Rotavex::MFD {

class TawsScannerBehavior : public BaseMfdRenderer {
    VH_COMPONENT(TawsScannerBehavior, BaseMfdRenderer)
public:
    engine::Ref<engine::Transform> markLeft, markRight;
    engine::Ref<HelicopterSimulation::TawsImageController> taws;

    void updateRender() override;
    void setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) override;

    static void reflect(engine::ClassBuilder<TawsScannerBehavior>& c);
};

} // namespace Rotavex::MFD
