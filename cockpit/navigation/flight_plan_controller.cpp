/*
 * Tracks progress along the flight plan in the physics step. start copies the waypoints once, and
 * fixedUpdate measures the distance to the active one and advances the index that
 * FlightPlanDisplay reads for its highlighting.
 */
#include "cockpit/navigation/flight_plan_controller.h"

#include "helicopter/rotor/rotor_model.h"
#include "helicopter/setup/object_identifiers.h"

#include <cmath>

namespace Rotavex::HelicopterSimulation {

// Replaces the list without touching activeWaypoint, so the index carries over to the new plan.
void FlightPlanController::updateFlightPlan() {
    ObjectIdentifiers::FlightPlan::collectWaypoints(waypointTransforms);
}

void FlightPlanController::start() {
    updateFlightPlan();
}

void FlightPlanController::fixedUpdate() {
    if (activeWaypoint < 0 || activeWaypoint >= static_cast<int>(waypointTransforms.size())) return;
    const engine::Transform* waypoint = waypointTransforms[static_cast<size_t>(activeWaypoint)].get();
    if (!waypoint) return; // a waypoint destroyed since the plan was read is never reached
    const engine::Vector3 d = waypoint->position() - transform().position();
    // Height is left out, so overflying a waypoint at any altitude counts; the default 0.1 NM is
    // about 185 m.
    const float nauticalMiles = std::sqrt(d.x * d.x + d.z * d.z) / RotorModel::metresPerNauticalMile;
    if (nauticalMiles < distanceToReachWayoint) ++activeWaypoint;
}

void FlightPlanController::reflect(engine::ClassBuilder<FlightPlanController>& c) {
    c.field("distanceToReachWayoint", &FlightPlanController::distanceToReachWayoint);
    c.field("activeWaypoint", &FlightPlanController::activeWaypoint);
    c.field("waypointTransforms", &FlightPlanController::waypointTransforms);
    c.method("updateFlightPlan", &FlightPlanController::updateFlightPlan);
}

} // namespace Rotavex::HelicopterSimulation
