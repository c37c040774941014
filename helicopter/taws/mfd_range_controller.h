#pragma once
// The display range: a list of selectable ranges (nautical miles) that two keys step through,
// applied to the terrain picture and read by the compass rose and the flight-plan display.

#include "engine/engine.h"
#include "input/key_code.h"

namespace Rotavex::HelicopterSimulation {

class TawsImageController;

class MfdRangeController : public engine::Behaviour {
    VH_COMPONENT(MfdRangeController, engine::Behaviour)
public:
    std::vector<float> availableRanges{0.1f, 0.5f, 1, 2.5f, 5, 10}; // NM, smallest first
    float defaultRange = 1; // NM: the nearest available one is selected at start
    int selectedRange = 0;  // index into availableRanges
    engine::KeyCode increaseRangeKey = engine::KeyCode::KeypadPlus;
    engine::KeyCode decreaseRangeKey = engine::KeyCode::KeypadMinus;
    engine::Ref<TawsImageController> taws; // the sibling, found at start

    // The range in use, in nautical miles.
    float getRange() const;

    static void reflect(engine::ClassBuilder<MfdRangeController>& c);

protected:
    void start() override;
    void update() override;

private:
    void applyRange();
};

} // namespace Rotavex::HelicopterSimulation
