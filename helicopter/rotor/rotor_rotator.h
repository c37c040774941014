#pragma once
// The visual rotor speed and the spinning rotor models, once per rendered frame. The rotor
// speeds up with the engine at rotorSpeedIncreadingDamping and runs down at the (slower)
// rotorSpeedDecreasingDamping; the rotor gauge and the rotor sound read actualRotorSpeed.

#include "helicopter/setup/helicopter_setup.h"

namespace Rotavex::HelicopterSimulation {

class EngineController;

class RotorRotator : public engine::Behaviour {
    VH_COMPONENT(RotorRotator, engine::Behaviour)
public:
    using axes = HelicopterSetup::axes;

    engine::Ref<engine::Transform> mainRotor;
    axes mainRotorRotationAxis = axes::Y;
    float hundredPercentMainRotorSpeed = -1000; // degrees per second at 100 percent
    engine::Ref<engine::Transform> tailRotor;
    axes tailRotorRotationAxis = axes::X;
    float hundredPercentTailRotorSpeed = -500;
    float rotorSpeedIncreadingDamping = 1;    // per second, while speeding up
    float rotorSpeedDecreasingDamping = 0.1f; // per second, while slowing down
    float calculatedRotorSpeed = 0;           // percent: the last target (the engine speed)
    float actualRotorSpeed = 0;               // percent: the visual rotor speed
    engine::Ref<EngineController> engineController;

    float getRotorSpeed() const { return actualRotorSpeed; }

    static void reflect(engine::ClassBuilder<RotorRotator>& c);

protected:
    void start() override;
    void update() override;
};

} // namespace Rotavex::HelicopterSimulation
