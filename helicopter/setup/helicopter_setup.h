#pragma once
// The helicopter root and the settings records the simulation's components share.
//
// HelicopterSetup marks the root object of one simulated helicopter. Every simulation
// component sits on that same object and takes its siblings from it when it starts; displays
// find the first HelicopterSetup in the scene (or are handed one) and read the components of
// its object. The root's transform is the helicopter's position and attitude.

#include "engine/engine.h"

namespace Rotavex::HelicopterSimulation {

class HelicopterSetup : public engine::Behaviour {
    VH_COMPONENT(HelicopterSetup, engine::Behaviour)
public:
    // Flat-plate drag of one body axis: force = sectionArea × dragCoefficient × ½ρ × v².
    struct dragInfo {
        float dragCoefficient = 0; // dimensionless
        float sectionArea = 0;     // square metres
        dragInfo() = default;
        dragInfo(float coef, float area) : dragCoefficient(coef), sectionArea(area) {}
        static void reflect(engine::RecordBuilder<dragInfo>& r);
    };

    // Ground-effect curve: extra lift g = a × exp(b × height / rotor diameter), in percent.
    struct GroundEffectParameters {
        float a = 0; // percent of the lift, rotor at zero height
        float b = 0; // per rotor diameter of height; negative: the effect decays with height
        GroundEffectParameters() = default;
        GroundEffectParameters(float iA, float iB) : a(iA), b(iB) {}
        static void reflect(engine::RecordBuilder<GroundEffectParameters>& r);
    };

    // Settling with power: the rotor loses efficiency when it sinks into its own downwash.
    struct VortexRingStatePerameters {
        float verticalSpeed = 0;   // ft/min, negative downwards: the loss starts below it
        float horizontalSpeed = 0; // knots: no loss at or above it
        float E2 = 0;              // efficiency at twice verticalSpeed
        float E4 = 0;              // efficiency at four times verticalSpeed and below
        VortexRingStatePerameters() = default;
        VortexRingStatePerameters(float iVspeed, float iHSpeed, float iE2, float iE4)
            : verticalSpeed(iVspeed), horizontalSpeed(iHSpeed), E2(iE2), E4(iE4) {}
        static void reflect(engine::RecordBuilder<VortexRingStatePerameters>& r);
    };

    // One fuel tank; its contents are also its weight for mass and centre of mass.
    struct fuelTank {
        float fuelQuantity = 0;                          // pounds now in the tank
        float fuelCapacity = 0;                          // pounds, for the gauge only
        engine::Ref<engine::Transform> fuelTankPosition; // where the weight acts
        fuelTank() = default;
        static void reflect(engine::RecordBuilder<fuelTank>& r);
    };

    // The local axis a rotor model spins about.
    enum class axes : int32_t { X = 0, Y = 1, Z = 2 };
    static std::vector<std::string> axesNames() { return {"X", "Y", "Z"}; }
    static engine::Vector3 axisVector(axes axis);
};

} // namespace Rotavex::HelicopterSimulation
