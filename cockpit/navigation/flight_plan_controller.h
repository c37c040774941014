#pragma once
// On the helicopter root: the waypoints of the scene's flight plan and the one being flown to.
// Each physics step the active waypoint counts as reached once the root is within
// distanceToReachWayoint horizontally (x and z only), and the next becomes active: at most one
// per step, and none after the last (activeWaypoint then equals the count).

#include "engine/engine.h"

#include <vector>

namespace Rotavex::HelicopterSimulation {

class FlightPlanController : public engine::Behaviour {
    VH_COMPONENT(FlightPlanController, engine::Behaviour)
public:
    float distanceToReachWayoint = 0.1f; // NM
    int activeWaypoint = 0;
    std::vector<engine::Ref<engine::Transform>> waypointTransforms;

    // The waypoints of the first FlightPlan marker in the scene; kept as they are without one.
    void updateFlightPlan();
    int getActiveWaypoint() const { return activeWaypoint; }

    static void reflect(engine::ClassBuilder<FlightPlanController>& c);

protected:
    void start() override;
    void fixedUpdate() override;
};

} // namespace Rotavex::HelicopterSimulation
