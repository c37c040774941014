/*
 * Gathers the flight plan's waypoints by walking the active objects below the first FlightPlan
 * marker.
 */
#include "helicopter/setup/object_identifiers.h"

namespace Rotavex::ObjectIdentifiers {

namespace {
void collectActiveChildren(const engine::GameObject& object,
                           std::vector<engine::Ref<engine::Transform>>& out) {
    for (engine::GameObject* child : object.children()) {
        // Skipping a child skips its whole subtree as well.
        if (child->destroyed() || !child->activeInHierarchy()) continue;
        // Added before its own children, so A with child A1, followed by B, yields A, A1, B.
        out.emplace_back(&child->transform());
        collectActiveChildren(*child, out);
    }
}
} // namespace

bool FlightPlan::collectWaypoints(std::vector<engine::Ref<engine::Transform>>& out) {
    engine::World* world = engine::World::current();
    FlightPlan* plan = world ? world->findFirst<FlightPlan>() : nullptr;
    if (!plan) return false;
    out.clear();
    collectActiveChildren(*plan->gameObject(), out);
    return true;
}

} // namespace Rotavex::ObjectIdentifiers
