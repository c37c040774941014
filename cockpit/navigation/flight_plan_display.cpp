/*
 * Lays the flight plan out on a map that turns under a fixed helicopter at its centre. setHcSetup
 * supplies the position, active index and range, start copies the waypoints, and updateRender
 * places everything afresh at each draw. Positions are worked out north up in the map's own frame,
 * and turning the map then makes them heading up.
 */
#include "cockpit/navigation/flight_plan_display.h"

#include "cockpit/framework/instrument_math.h"
#include "helicopter/rotor/rotor_model.h"
#include "helicopter/setup/object_identifiers.h"

#include <cmath>

namespace Rotavex::MFD {

void FlightPlanDisplay::updateFlightPlan() {
    ObjectIdentifiers::FlightPlan::collectWaypoints(waypointTransforms);
}

void FlightPlanDisplay::start() {
    updateFlightPlan();
}

void FlightPlanDisplay::updateRender() {
    if (!helicopter) return;
    // Without a range controller the last value, at first the one from the scene, stays in force.
    if (rangeController) range = rangeController->getRange();
    const float h = helicopter->eulerAngles().y;
    // Heading 90 turns the map a quarter counterclockwise, so a waypoint due east, on the map's
    // right, ends up at the top.
    if (map) map->setLocalEulerAngles({0, 0, h});

    const float m = range * HelicopterSimulation::RotorModel::metresPerNauticalMile;
    const engine::Vector3 centre = helicopter->position();
    // World x becomes map x and world z map y: with 20 NM across 500 units, a waypoint 10 NM east
    // lands at (250, 0).
    auto onMap = [&](const engine::Transform& waypoint) {
        const engine::Vector3 d = waypoint.position() - centre;
        return engine::Vector3{rangeInPixels * d.x / m, rangeInPixels * d.z / m, 0};
    };
    // The index counts in the controller's list, so it fits this copy only while both were read
    // from the same plan; -1 matches no waypoint and leaves all of them white.
    const int active = flightPlanController ? flightPlanController->activeWaypoint : -1;
    const size_t count = waypointTransforms.size();
    engine::Vector3 previous;
    for (size_t i = 0; i < count && i < waypointImages.size(); ++i) {
        const engine::Transform* waypoint = waypointTransforms[i].get();
        // A destroyed waypoint takes the point before it, which shrinks the leg between them to
        // zero length.
        const engine::Vector3 p = waypoint ? onMap(*waypoint) : previous;
        const engine::Color colour = static_cast<int>(i) == active ? Magenta : White;
        if (engine::Image* symbol = waypointImages[i].get()) {
            symbol->transform().setLocalPosition(p);
            // Cancels the map's turn so that the symbol stays upright.
            symbol->transform().setLocalEulerAngles({0, 0, -h});
            symbol->gameObject()->setActive(true);
            symbol->color = colour;
        }
        if (i > 0 && i - 1 < legImages.size())
            if (engine::Image* leg = legImages[i - 1].get()) {
                const engine::Vector3 d = p - previous;
                engine::RectTransform& line = engine::RectTransform::of(*leg->gameObject());
                line.setSize({std::sqrt(d.x * d.x + d.y * d.y), lineWidth});
                // With the pivot at the middle of its left edge, the line starts at the previous
                // waypoint and stretches towards this one.
                if (line.pivot() != engine::Vector2{0, 0.5f}) line.setPivot({0, 0.5f});
                leg->transform().setLocalPosition(previous);
                // This rotation is not relative to the map, so the heading is added to the leg's
                // angle within it.
                leg->transform().setRotation(
                    engine::Quaternion::Euler(0, 0, h + std::atan2(d.y, d.x) * 57.29578f));
                leg->gameObject()->setActive(true);
                leg->color = colour;
            }
        previous = p;
    }
    for (size_t i = count; i < waypointImages.size(); ++i)
        if (waypointImages[i]) waypointImages[i]->gameObject()->setActive(false);
    // Five waypoints use legs 0 to 3, so hiding starts at 4; an empty plan is handled apart
    // because count - 1 would wrap around.
    for (size_t i = count > 0 ? count - 1 : 0; i < legImages.size(); ++i)
        if (legImages[i]) legImages[i]->gameObject()->setActive(false);
}

void FlightPlanDisplay::setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) {
    helicopter = iHcSetup ? &iHcSetup->transform() : nullptr;
    flightPlanController =
        iHcSetup ? iHcSetup->getComponent<HelicopterSimulation::FlightPlanController>() : nullptr;
    rangeController = iHcSetup ? iHcSetup->getComponent<HelicopterSimulation::MfdRangeController>() : nullptr;
}

void FlightPlanDisplay::reflect(engine::ClassBuilder<FlightPlanDisplay>& c) {
    c.field("helicopter", &FlightPlanDisplay::helicopter);
    c.field("flightPlanController", &FlightPlanDisplay::flightPlanController);
    c.field("rangeController", &FlightPlanDisplay::rangeController);
    c.field("waypointTransforms", &FlightPlanDisplay::waypointTransforms);
    c.field("waypointImages", &FlightPlanDisplay::waypointImages);
    c.field("legImages", &FlightPlanDisplay::legImages);
    c.field("map", &FlightPlanDisplay::map);
    c.field("range", &FlightPlanDisplay::range);
    c.field("rangeInPixels", &FlightPlanDisplay::rangeInPixels);
    c.field("lineWidth", &FlightPlanDisplay::lineWidth);
    c.method("updateFlightPlan", &FlightPlanDisplay::updateFlightPlan);
}

} // namespace Rotavex::MFD
