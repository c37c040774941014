#pragma once
// The pilot's four controls: read from named input axes once per rendered frame, eased, and
// shown on the cockpit's pedal, stick and lever models. The flight model reads the eased
// positions in every physics step, never the input itself.
//
// Positions are nominally -1..+1 and not clamped: collective -1 fully down, +1 fully up;
// positive lateral cyclic rolls right; positive longitudinal cyclic pitches the nose down;
// positive pedal yaws the nose right.

#include "engine/engine.h"

namespace Rotavex::HelicopterSimulation {

class FlightControlsPositionController : public engine::Behaviour {
    VH_COMPONENT(FlightControlsPositionController, engine::Behaviour)
public:
    static constexpr float cControlsDamping = 5; // per second, all four controls

    std::vector<engine::Ref<engine::Transform>> leftPedals, rightPedals, cyclicSticks, collectiveLevers;
    float maximumCyclicXRotation = 5;    // degrees at full lateral cyclic
    float maximumCyclicYRotation = 5;    // degrees at full longitudinal cyclic
    float maximumCollectiveRotation = 7; // degrees at full collective
    float maximumPedalsRotation = 30;    // degrees at full pedal
    std::string collectiveAxis = "Collective";
    std::string cyclicXAxis = "Cyclic X";
    std::string cyclicYAxis = "Cyclic Y";
    std::string pedalsAxis = "Pedals";

    // Eased positions and the deflections shown on the models (degrees).
    float pedalsPosition = 0, cyclicXPosition = 0, cyclicYPosition = 0, collectivePosition = 0;
    float pedalsRotation = 0, cyclicXRotation = 0, cyclicYRotation = 0, collectiveRotation = 0;

    float collectivePos() const { return collectivePosition; }
    float pedalsPos() const { return pedalsPosition; }
    float cyclicXPos() const { return cyclicXPosition; }
    float cyclicYPos() const { return cyclicYPosition; }

    static void reflect(engine::ClassBuilder<FlightControlsPositionController>& c);

protected:
    void update() override;
};

} // namespace Rotavex::HelicopterSimulation
