/*
 * Registers the fields of the shared settings records by name and maps a rotation axis to its unit
 * vector. The reflect functions only describe the records and change no values; axisVector is
 * independent of them and serves code that spins a model.
 */
#include "helicopter/setup/helicopter_setup.h"

namespace Rotavex::HelicopterSimulation {

void HelicopterSetup::dragInfo::reflect(engine::RecordBuilder<dragInfo>& r) {
    r.name("dragInfo")
        .field("dragCoefficient", &dragInfo::dragCoefficient)
        .field("sectionArea", &dragInfo::sectionArea);
}

void HelicopterSetup::GroundEffectParameters::reflect(engine::RecordBuilder<GroundEffectParameters>& r) {
    r.name("GroundEffectParameters")
        .field("a", &GroundEffectParameters::a)
        .field("b", &GroundEffectParameters::b);
}

void HelicopterSetup::VortexRingStatePerameters::reflect(
    engine::RecordBuilder<VortexRingStatePerameters>& r) {
    r.name("VortexRingStatePerameters")
        .field("verticalSpeed", &VortexRingStatePerameters::verticalSpeed)
        .field("horizontalSpeed", &VortexRingStatePerameters::horizontalSpeed)
        .field("E2", &VortexRingStatePerameters::E2)
        .field("E4", &VortexRingStatePerameters::E4);
}

void HelicopterSetup::fuelTank::reflect(engine::RecordBuilder<fuelTank>& r) {
    r.name("fuelTank")
        .field("fuelQuantity", &fuelTank::fuelQuantity)
        .field("fuelCapacity", &fuelTank::fuelCapacity)
        .field("fuelTankPosition", &fuelTank::fuelTankPosition);
}

// The result has length 1, so a caller can multiply it by an angle in degrees to get a rotation
// about that one axis.
engine::Vector3 HelicopterSetup::axisVector(axes axis) {
    switch (axis) {
    case axes::X:
        return engine::Vector3::right();
    case axes::Y:
        return engine::Vector3::up();
    case axes::Z:
        return engine::Vector3::forward();
    }
    // Reached only when the value matches no enumerator, for instance a number cast to axes; it
    // then counts as Y.
    return engine::Vector3::up();
}

} // namespace Rotavex::HelicopterSimulation
