/*
 * Shows the fuel left as a tape position and a number, both coloured by how long the fuel lasts at
 * the burn rate. updateRender reads the controller bound by setHcSetup, moves the widget that the
 * base class fetched at start, and asks colourFor for the colour. Without a controller nothing
 * changes.
 */
#include "cockpit/dials/fuel_behavior.h"

#include "cockpit/framework/instrument_math.h"

namespace Rotavex::MFD {

// The limits themselves belong to the more urgent colour: with the defaults exactly 1 hour is
// yellow and exactly 0.5 is red. The yellow limit must be the higher one, or yellow never appears.
engine::Color FuelBehavior::colourFor(float enduranceHours) const {
    if (enduranceHours > remainingTimeYellow) return Green;
    if (enduranceHours > remainingTimeRed) return Yellow;
    return Red;
}

void FuelBehavior::updateRender() {
    if (!fuelController) return;
    const float q = fuelController->totalFuelRemaining();
    const float capacity = fuelController->totalFuelCapacity();
    if (engine::RectTransform* tape = rectT.get()) {
        // Tanks that hold nothing read as empty rather than putting the tape nowhere.
        const float percent = capacity > 0 ? q / capacity * 100 : 0.0f;
        engine::Vector3 at = tape->anchoredPosition3D();
        // With the ends at -80 and 0, a quarter of the fuel gives -80 + 25 * 80 / 100 = -60. x and
        // z keep the values just read.
        at.y = positionAtZero + percent * (positionAtHundred - positionAtZero) / 100;
        tape->setAnchoredPosition3D(at);
    }
    // At a burn rate of 0 the quotient is infinite with fuel left, hence green; with none left it
    // is NaN, which fails both comparisons and ends up red.
    const engine::Color colour = colourFor(q / fuelController->burnRate);
    if (readout) {
        readout->text = engine::Mathf::IntegerText(q);
        readout->color = colour;
    }
    if (tapeImage) tapeImage->color = colour;
}

void FuelBehavior::setHcSetup(HelicopterSimulation::HelicopterSetup* iHcSetup) {
    fuelController = iHcSetup ? iHcSetup->getComponent<HelicopterSimulation::FuelController>() : nullptr;
}

void FuelBehavior::reflect(engine::ClassBuilder<FuelBehavior>& c) {
    c.field("tapeImage", &FuelBehavior::tapeImage);
    c.field("positionAtZero", &FuelBehavior::positionAtZero);
    c.field("positionAtHundred", &FuelBehavior::positionAtHundred);
    c.field("readout", &FuelBehavior::readout);
    c.field("remainingTimeYellow", &FuelBehavior::remainingTimeYellow);
    c.field("remainingTimeRed", &FuelBehavior::remainingTimeRed);
    c.field("fuelController", &FuelBehavior::fuelController);
}

} // namespace Rotavex::MFD
