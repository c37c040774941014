/*
 * Produces the engine speed in two stages: a target that ramps or jumps, and an actual speed that
 * lags behind it. Each physics step checks the fuel first, then sets the target from the two state
 * flags, then eases the actual speed, so running dry acts on the target in the same step. The
 * public methods change flags and target but leave the actual speed to the lag.
 */
#include "helicopter/engine/engine_controller.h"

#include "helicopter/engine/fuel_controller.h"

namespace Rotavex::HelicopterSimulation {

void EngineController::startEngine() {
    // A repeated call during the ramp must not send the target back to 0.
    if (engineRunning) return;
    engineIsStarting = true;
    engineRunning = true;
    calculatedEngineSpeed = 0;
}

void EngineController::stopEngine() {
    engineRunning = false;
    engineIsStarting = false;
}

void EngineController::setEngineRunning(bool iRunning) {
    // Leaves the starting flag alone, so from Off the target goes straight to 100 without a ramp.
    engineRunning = iRunning;
}

void EngineController::start() {
    fuelController = getComponent<FuelController>();
    engineRunning = engineRunningAtLoad;
    engineIsStarting = false;
    calculatedEngineSpeed = engineRunningAtLoad ? 100.0f : 0.0f;
}

void EngineController::fixedUpdate() {
    const float dt = engine::Time::deltaTime();
    // Without a fuel system there is nothing to run out of.
    if (const FuelController* fuel = fuelController.get(); fuel && fuel->totalFuelRemaining() <= 0) {
        engineRunning = false;
        calculatedEngineSpeed = 0;
    }
    if (engineIsStarting) {
        // With 30 seconds and a 0.02 s step this adds about 0.067 percent per step.
        calculatedEngineSpeed += 100.0f / timeForFullEngineSpeed * dt;
        if (calculatedEngineSpeed >= 100) {
            calculatedEngineSpeed = 100;
            engineIsStarting = false;
        }
    } else {
        // Rewritten every step outside the ramp, so a value set elsewhere does not last.
        calculatedEngineSpeed = engineRunning ? 100.0f : 0.0f;
    }
    actualEngineSpeed =
        engine::Mathf::Lerp(actualEngineSpeed, calculatedEngineSpeed, engineSpeedDamping * dt);
}

void EngineController::reflect(engine::ClassBuilder<EngineController>& c) {
    c.field("engineSpeedDamping", &EngineController::engineSpeedDamping)
        .field("engineRunningAtLoad", &EngineController::engineRunningAtLoad)
        .field("timeForFullEngineSpeed", &EngineController::timeForFullEngineSpeed)
        .field("engineRunning", &EngineController::engineRunning)
        .field("calculatedEngineSpeed", &EngineController::calculatedEngineSpeed)
        .field("actualEngineSpeed", &EngineController::actualEngineSpeed)
        .field("engineIsStarting", &EngineController::engineIsStarting)
        .field("fuelController", &EngineController::fuelController);
    c.method("startEngine", &EngineController::startEngine)
        .method("stopEngine", &EngineController::stopEngine)
        .method("setEngineRunning", &EngineController::setEngineRunning);
}

} // namespace Rotavex::HelicopterSimulation
