#pragma once
// The heading-up compass rose: the card turns with the heading, the track marker shows the
// ground track against the nose (hidden in a hover), the readout gives the heading as 001..360
// and the range ring labels divide the display range.

#include "cockpit/framework/base_mfd_renderer.h"
#include "helicopter/taws/mfd_range_controller.h"
#include "physics/rigidbody.h"
#include "ui/widgets/text.h"

#include <vector>

namespace Rotavex::MFD {

class RoseBehavior : public BaseMfdRenderer {
    VH_COMPONENT(RoseBehavior, BaseMfdRenderer)
public:
    engine::Ref<engine::Transform> rose;           // the compass card
    engine::Ref<engine::Transform> trackBall;      // the track marker
    engine::Ref<engine::Text> readout;             // the heading
    float rotationAtZero = 0;                      // degrees: card rotation at heading 0
    std::vector<engine::Ref<engine::Text>> ranges; // range ring labels, innermost first
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<HelicopterSimulation::MfdRangeController> rangeController;

    void updateRender() override;
    void setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) override;

    static void reflect(engine::ClassBuilder<RoseBehavior>& c);
};

} // namespace Rotavex::MFD
