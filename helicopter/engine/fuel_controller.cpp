/*
 * Drains a list of tanks while the sibling engine runs and sums their contents. The two components
 * form a loop: the engine reads the total and clears its running flag at zero, and that flag in
 * turn stops the burning here.
 */
#include "helicopter/engine/fuel_controller.h"

#include "helicopter/engine/engine_controller.h"

namespace Rotavex::HelicopterSimulation {

float FuelController::totalFuelRemaining() const {
    if (fuelTanks.empty()) return 1000;
    float total = 0;
    for (const HelicopterSetup::fuelTank& tank : fuelTanks) total += tank.fuelQuantity;
    return total;
}

float FuelController::totalFuelCapacity() const {
    if (fuelTanks.empty()) return 2000;
    float total = 0;
    for (const HelicopterSetup::fuelTank& tank : fuelTanks) total += tank.fuelCapacity;
    return total;
}

void FuelController::start() {
    engineController = getComponent<EngineController>();
}

void FuelController::fixedUpdate() {
    const EngineController* engine = engineController.get();
    if (!engine || !engine->engineRunning) return;
    for (HelicopterSetup::fuelTank& tank : fuelTanks) {
        // The negated comparison also skips a quantity that is not a number.
        if (!(tank.fuelQuantity > 0)) continue;
        // Only this tank burns in this step; what it lacks is not taken from the next one,
        // and a negative rate never adds fuel.
        const float q = tank.fuelQuantity;
        // At 429 pounds per hour and a 0.02 s step, about 0.0024 pounds go per step. The lower
        // bound keeps the last step from leaving a negative quantity.
        tank.fuelQuantity = engine::Mathf::Clamp(q - burnRate / 3600.0f * engine::Time::deltaTime(), 0.0f, q);
        return;
    }
}

void FuelController::reflect(engine::ClassBuilder<FuelController>& c) {
    c.field("fuelTanks", &FuelController::fuelTanks)
        .field("burnRate", &FuelController::burnRate)
        .field("engineController", &FuelController::engineController);
}

} // namespace Rotavex::HelicopterSimulation
