/*
 * Turns four input axes into eased control positions and then into angles on cockpit models. Each
 * update eases the positions first, derives the deflections from them and writes those to the
 * model transforms, so the models show the same eased values that the flight model reads. The
 * positions persist between frames and are the starting point of the next easing step.
 */
#include "helicopter/controls/flight_controls_position_controller.h"

#include "input/input.h"

namespace Rotavex::HelicopterSimulation {

using engine::Mathf;

namespace {
// The deflection a model shows: the position limited to ±1, scaled, and limited again.
float deflection(float position, float maximum) {
    // The inner clamp matters because positions are not limited themselves: 1.4 with a maximum of
    // 30 shows 30 degrees, while 0.5 shows 15.
    return Mathf::Clamp(Mathf::Clamp(position, -1.0f, 1.0f) * maximum, -maximum, maximum);
}

// Hands the current local angles to the callback, so a caller can replace the axes it drives and
// pass the others through. Empty references are skipped.
template <class Fn> void turnEach(const std::vector<engine::Ref<engine::Transform>>& models, Fn&& angles) {
    for (const auto& model : models)
        if (engine::Transform* t = model.get()) t->setLocalEulerAngles(angles(t->localEulerAngles()));
}
} // namespace

void FlightControlsPositionController::update() {
    // One factor serves all four controls. At 60 frames per second it is 5/60, about 0.083, so a
    // control at 0 with its axis at 1 moves to about 0.083 in the first frame.
    const float t = engine::Time::deltaTime() * cControlsDamping;
    pedalsPosition = Mathf::Lerp(pedalsPosition, engine::Input::GetAxis(pedalsAxis), t);
    collectivePosition = Mathf::Lerp(collectivePosition, engine::Input::GetAxis(collectiveAxis), t);
    cyclicXPosition = Mathf::Lerp(cyclicXPosition, engine::Input::GetAxis(cyclicXAxis), t);
    cyclicYPosition = Mathf::Lerp(cyclicYPosition, engine::Input::GetAxis(cyclicYAxis), t);

    pedalsRotation = deflection(pedalsPosition, maximumPedalsRotation);
    cyclicXRotation = deflection(cyclicXPosition, maximumCyclicXRotation);
    cyclicYRotation = deflection(cyclicYPosition, maximumCyclicYRotation);
    collectiveRotation = deflection(collectivePosition, maximumCollectiveRotation);

    using engine::Vector3;
    // The pedals move in opposition: full positive pedal puts the left models at -30 degrees and
    // the right ones at 30 with the default maximum.
    turnEach(leftPedals, [&](Vector3 e) { return Vector3{-pedalsRotation, e.y, e.z}; });
    turnEach(rightPedals, [&](Vector3 e) { return Vector3{pedalsRotation, e.y, e.z}; });
    // Longitudinal cyclic turns the stick about x and lateral cyclic about z, negated because a
    // negative z angle leans to the right.
    turnEach(cyclicSticks, [&](Vector3 e) { return Vector3{cyclicYRotation, e.y, -cyclicXRotation}; });
    turnEach(collectiveLevers, [&](Vector3 e) { return Vector3{collectiveRotation, e.y, e.z}; });
}

void FlightControlsPositionController::reflect(engine::ClassBuilder<FlightControlsPositionController>& c) {
    using Self = FlightControlsPositionController;
    c.field("leftPedals", &Self::leftPedals)
        .field("rightPedals", &Self::rightPedals)
        .field("cyclicSticks", &Self::cyclicSticks)
        .field("collectiveLevers", &Self::collectiveLevers)
        .field("maximumCyclicXRotation", &Self::maximumCyclicXRotation)
        .field("maximumCyclicYRotation", &Self::maximumCyclicYRotation)
        .field("maximumCollectiveRotation", &Self::maximumCollectiveRotation)
        .field("maximumPedalsRotation", &Self::maximumPedalsRotation)
        .field("collectiveAxis", &Self::collectiveAxis)
        .field("cyclicXAxis", &Self::cyclicXAxis)
        .field("cyclicYAxis", &Self::cyclicYAxis)
        .field("pedalsAxis", &Self::pedalsAxis)
        .field("pedalsPosition", &Self::pedalsPosition)
        .field("cyclicXPosition", &Self::cyclicXPosition)
        .field("cyclicYPosition", &Self::cyclicYPosition)
        .field("collectivePosition", &Self::collectivePosition)
        .field("pedalsRotation", &Self::pedalsRotation)
        .field("cyclicXRotation", &Self::cyclicXRotation)
        .field("cyclicYRotation", &Self::cyclicYRotation)
        .field("collectiveRotation", &Self::collectiveRotation);
}

} // namespace Rotavex::HelicopterSimulation
