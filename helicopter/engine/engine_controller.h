#pragma once
// Engine speed in percent (0 stopped, 100 full) with a start-up ramp and a first-order lag.
// Rotor lift, tail-rotor force, the visual rotor and the engine sound follow actualEngineSpeed.
//
// States, from engineRunning (R) and engineIsStarting (S):
//   Off       R false, S false: target 0
//   Starting  R true,  S true:  target grows by 100 / timeForFullEngineSpeed per second to 100
//   Running   R true,  S false: target 100
// Running out of fuel clears R and zeroes the target at the start of every step (S is left).

#include "engine/engine.h"

namespace Rotavex::HelicopterSimulation {

class FuelController;

class EngineController : public engine::Behaviour {
    VH_COMPONENT(EngineController, engine::Behaviour)
public:
    float engineSpeedDamping = 1;      // per second: lag of the actual speed toward the target
    bool engineRunningAtLoad = true;   // whether the engine runs when the scene starts
    float timeForFullEngineSpeed = 30; // seconds of the start-up ramp from 0 to 100
    bool engineRunning = true;
    float calculatedEngineSpeed = 0; // percent: the target
    float actualEngineSpeed = 0;     // percent: the lagged speed everybody reads
    bool engineIsStarting = false;
    engine::Ref<FuelController> fuelController; // the sibling, found at start

    void startEngine();
    void stopEngine();
    void setEngineRunning(bool iRunning);
    bool isEngineRunning() const { return engineRunning; }
    float getEngineSpeed() const { return actualEngineSpeed; }

    static void reflect(engine::ClassBuilder<EngineController>& c);

protected:
    void start() override;
    void fixedUpdate() override;
};

} // namespace Rotavex::HelicopterSimulation
