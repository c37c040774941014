#pragma once
// The fuel tape: its own widget slides between the empty and full positions with the fraction of
// fuel left; the tape and the readout (pounds) turn yellow, then red, as the endurance at the
// burn rate falls below remainingTimeYellow and remainingTimeRed hours.

#include "cockpit/framework/base_mfd_renderer.h"
#include "helicopter/engine/fuel_controller.h"
#include "ui/widgets/image.h"
#include "ui/widgets/text.h"

namespace Rotavex::MFD {

class FuelBehavior : public BaseMfdRenderer {
    VH_COMPONENT(FuelBehavior, BaseMfdRenderer)
public:
    engine::Ref<engine::Image> tapeImage;
    float positionAtZero = 0, positionAtHundred = 0; // anchored y of the tape at empty and full
    engine::Ref<engine::Text> readout;
    float remainingTimeYellow = 1; // hours
    float remainingTimeRed = 0.5f; // hours
    engine::Ref<HelicopterSimulation::FuelController> fuelController;

    // The colour of an endurance in hours.
    engine::Color colourFor(float enduranceHours) const;

    void updateRender() override;
    void setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) override;

    static void reflect(engine::ClassBuilder<FuelBehavior>& c);
};

} // namespace Rotavex::MFD
