#pragma once
// The moving map of the navigation display: waypoint symbols joined by leg lines, heading up,
// scaled so that the selected range spans rangeInPixels widget units. The active waypoint and
// the leg leading to it are magenta, the rest white. Symbols and legs beyond the plan are hidden.

#include "cockpit/framework/base_mfd_renderer.h"
#include "cockpit/navigation/flight_plan_controller.h"
#include "helicopter/taws/mfd_range_controller.h"
#include "ui/widgets/image.h"

#include <vector>

namespace Rotavex::MFD {

class FlightPlanDisplay : public BaseMfdRenderer {
    VH_COMPONENT(FlightPlanDisplay, BaseMfdRenderer)
public:
    engine::Ref<engine::Transform> helicopter;
    engine::Ref<HelicopterSimulation::FlightPlanController> flightPlanController;
    engine::Ref<HelicopterSimulation::MfdRangeController> rangeController;
    std::vector<engine::Ref<engine::Transform>> waypointTransforms; // its own copy of the plan
    std::vector<engine::Ref<engine::Image>> waypointImages;         // one symbol per waypoint
    std::vector<engine::Ref<engine::Image>> legImages;              // leg i joins waypoints i and i + 1
    engine::Ref<engine::Transform> map; // carries symbols and legs; turns with the heading
    float range = 20;                   // NM, refreshed from the range controller at every draw
    float rangeInPixels = 500;          // widget units from the centre to the edge of the range
    float lineWidth = 0;                // of the legs

    void updateFlightPlan();
    void updateRender() override;
    void setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) override;

    static void reflect(engine::ClassBuilder<FlightPlanDisplay>& c);

protected:
    // Reads the plan; replaces the base start (no rectT, the camera left as the scene has it).
    void start() override;
};

} // namespace Rotavex::MFD
