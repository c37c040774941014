/*
 * Smooths the engine speed into a rotor speed and turns the two rotor models by it. Each update
 * reads the engine, moves actualRotorSpeed towards that value, then rotates whichever models are
 * assigned. Both models share the one smoothed speed, so they spin up and run down together.
 */
#include "helicopter/rotor/rotor_rotator.h"

#include "helicopter/engine/engine_controller.h"

namespace Rotavex::HelicopterSimulation {

void RotorRotator::start() {
    engineController = getComponent<EngineController>();
}

// Without an engine controller the target is 0, so the rotor runs down instead of keeping its last
// speed.
void RotorRotator::update() {
    const float dt = engine::Time::deltaTime();
    const EngineController* engine = engineController.get();
    const float N = engine ? engine->actualEngineSpeed : 0.0f;
    calculatedRotorSpeed = N;
    // The rate is chosen before the blend: at dt = 0.02 and the default rates, a rotor at 0 gains
    // 2 percent towards 100, while one at 100 loses 0.2 towards 0.
    const float rate = N > actualRotorSpeed ? rotorSpeedIncreadingDamping : rotorSpeedDecreasingDamping;
    actualRotorSpeed = engine::Mathf::Lerp(actualRotorSpeed, N, dt * rate);
    // The sign of the full-speed setting gives the direction: -1000 at 100 percent and dt = 0.02
    // turns the model by -20 degrees this frame.
    if (engine::Transform* rotor = mainRotor.get())
        rotor->Rotate(HelicopterSetup::axisVector(mainRotorRotationAxis) *
                      (actualRotorSpeed / 100 * hundredPercentMainRotorSpeed * dt));
    if (engine::Transform* rotor = tailRotor.get())
        rotor->Rotate(HelicopterSetup::axisVector(tailRotorRotationAxis) *
                      (actualRotorSpeed / 100 * hundredPercentTailRotorSpeed * dt));
}

void RotorRotator::reflect(engine::ClassBuilder<RotorRotator>& c) {
    c.field("mainRotor", &RotorRotator::mainRotor)
        .enumField("mainRotorRotationAxis", &RotorRotator::mainRotorRotationAxis,
                   HelicopterSetup::axesNames())
        .field("hundredPercentMainRotorSpeed", &RotorRotator::hundredPercentMainRotorSpeed)
        .field("tailRotor", &RotorRotator::tailRotor)
        .enumField("tailRotorRotationAxis", &RotorRotator::tailRotorRotationAxis,
                   HelicopterSetup::axesNames())
        .field("hundredPercentTailRotorSpeed", &RotorRotator::hundredPercentTailRotorSpeed)
        .field("rotorSpeedIncreadingDamping", &RotorRotator::rotorSpeedIncreadingDamping)
        .field("rotorSpeedDecreasingDamping", &RotorRotator::rotorSpeedDecreasingDamping)
        .field("calculatedRotorSpeed", &RotorRotator::calculatedRotorSpeed)
        .field("actualRotorSpeed", &RotorRotator::actualRotorSpeed)
        .field("engineController", &RotorRotator::engineController);
}

} // namespace Rotavex::HelicopterSimulation
