#pragma once
// The bank: its own widget turns with the bank, pinned at the display limits; the slip ball, if
// there is one, moves sideways by the angle between the ground track and the heading.

#include "cockpit/framework/base_mfd_renderer.h"
#include "helicopter/airframe/rigid_body_controller.h"

namespace Rotavex::MFD {

class RollBehavior : public BaseMfdRenderer {
    VH_COMPONENT(RollBehavior, BaseMfdRenderer)
public:
    float minRoll = 0, maxRoll = 0;           // degrees: display limits of the bank
    engine::Ref<engine::Transform> indicator; // the slip ball; optional
    float maxSlip = 0;                        // degrees of slip at full deflection
    float maxDeviation = 0;                   // widget units of the ball at full deflection
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<HelicopterSimulation::RigidBodyController> rbController; // fetched, not used

    void updateRender() override;
    void setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) override;

    static void reflect(engine::ClassBuilder<RollBehavior>& c);
};

} // namespace Rotavex::MFD
