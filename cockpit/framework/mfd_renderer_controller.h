#pragma once
// Draws the display elements below it in a round robin: a few per frame, as many as it takes to
// redraw every element refreshRateTarget times a second whatever the frame rate. The count
// adapts every frame to the duration of the last completed round: one more while rounds are
// more than 10 % too slow (without an upper limit, so an element may be drawn twice in a frame),
// one fewer, down to 1, while they are more than 10 % too fast.

#include "cockpit/framework/base_mfd_renderer.h"

#include <vector>

namespace Rotavex::MFD {

class MfdRendererController : public engine::Behaviour {
    VH_COMPONENT(MfdRendererController, engine::Behaviour)
public:
    float refreshRateTarget = 0;                         // redraws of each element per second; 0 means 20
    float targetPeriod = 0;                              // seconds wanted for one round, set at start
    float lastUpdated = 0;                               // game time at which the last round completed
    float deltaBetweenUpdates = 0;                       // duration of the last completed round
    std::vector<engine::Ref<BaseMfdRenderer>> renderers; // in round-robin order, found at start
    int toBeUpdatedRenderer = 0;                         // index of the next element to draw
    int numberOfRenderersToUpdate = 1;                   // elements drawn per frame
    engine::Ref<HelicopterSimulation::HelicopterSetup> hcSetup; // scene, or the first in the scene

    static void reflect(engine::ClassBuilder<MfdRendererController>& c);

protected:
    void start() override;
    void update() override;
};

} // namespace Rotavex::MFD
