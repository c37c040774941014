#pragma once
// The fuel tanks: burns burnRate pounds per hour while the engine runs, from one tank at a
// time in array order, and reports the totals to the engine (none left stops it), to the
// airframe (mass and centre of mass) and to the fuel gauge.

#include "helicopter/setup/helicopter_setup.h"

namespace Rotavex::HelicopterSimulation {

class EngineController;

class FuelController : public engine::Behaviour {
    VH_COMPONENT(FuelController, engine::Behaviour)
public:
    std::vector<HelicopterSetup::fuelTank> fuelTanks; // in draining order
    float burnRate = 429;                             // pounds per hour, whatever the power
    engine::Ref<EngineController> engineController;   // the sibling, found at start

    // Pounds in all tanks; 1000 without tanks (so a helicopter without a fuel system flies on).
    float totalFuelRemaining() const;
    // Pounds the tanks hold when full; 2000 without tanks.
    float totalFuelCapacity() const;

    static void reflect(engine::ClassBuilder<FuelController>& c);

protected:
    void start() override;
    void fixedUpdate() override;
};

} // namespace Rotavex::HelicopterSimulation
