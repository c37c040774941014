/*
 * Measures height above ground with a downward ray in the physics step and shows a smoothed value
 * when the display is drawn. fixedUpdate is the writer of filteredRadAlt and updateRender only
 * reads it, so the smoothing speed follows the physics rate and not the drawing rate. With no
 * helicopter bound, measuring stops and the last filtered value stays on show.
 */
#include "cockpit/dials/radio_altimeter_behavior.h"

#include "helicopter/rotor/rotor_model.h"
#include "physics/physics.h"

namespace Rotavex::MFD {

using engine::Mathf;

void RadioAltimeterBehavior::fixedUpdate() {
    if (!helicopterTranform) return;
    engine::RaycastHit hit;
    const engine::Vector3 from = helicopterTranform->position() + engine::Vector3{0, rayFromAbove, 0};
    // The ray is longer by the same metre that is taken off the distance, so it still reaches
    // rayLength below the root. On a miss actualRadAlt keeps its last reading.
    if (engine::Physics::Raycast(from, {0, -1, 0}, rayLength + rayFromAbove,
                                 engine::Layers::DefaultRaycastLayers, hit))
        actualRadAlt =
            (hit.distance - rayFromAbove) * HelicopterSimulation::RotorModel::feetPerMetre + calibration;
    // Runs after a miss too. With damping 0.1 a jump from 0 to 100 ft shows as 10, 19, 27.1 and so
    // on.
    filteredRadAlt = Mathf::Lerp(filteredRadAlt, actualRadAlt, damping);
}

void RadioAltimeterBehavior::updateRender() {
    if (RadAltObject) RadAltObject->setActive(filteredRadAlt < shownBelow);
    if (readout) readout->text = Mathf::IntegerText(filteredRadAlt);
}

void RadioAltimeterBehavior::setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) {
    helicopterTranform = iHcSetup ? &iHcSetup->transform() : nullptr;
}

void RadioAltimeterBehavior::reflect(engine::ClassBuilder<RadioAltimeterBehavior>& c) {
    c.field("RadAltObject", &RadioAltimeterBehavior::RadAltObject);
    c.field("calibration", &RadioAltimeterBehavior::calibration);
    c.field("readout", &RadioAltimeterBehavior::readout);
    c.field("damping", &RadioAltimeterBehavior::damping);
    c.field("helicopterTranform", &RadioAltimeterBehavior::helicopterTranform);
    c.field("actualRadAlt", &RadioAltimeterBehavior::actualRadAlt);
    c.field("filteredRadAlt", &RadioAltimeterBehavior::filteredRadAlt);
}

} // namespace Rotavex::MFD
