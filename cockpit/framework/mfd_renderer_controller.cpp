/*
 * Spreads display drawing over frames and steers how many elements each frame draws. start
 * collects the renderers below this object and hands them the helicopter setup; update then walks
 * that list with an index that persists between frames. Each wrap of the index times a round, and
 * that time sets the next frame's count.
 */
#include "cockpit/framework/mfd_renderer_controller.h"

namespace Rotavex::MFD {

using engine::Mathf;
using HelicopterSimulation::HelicopterSetup;

void MfdRendererController::start() {
    if (!hcSetup)
        if (engine::World* world = engine::World::current()) hcSetup = world->findFirst<HelicopterSetup>();
    // The list is also a reflected field, so entries it already holds are dropped before the
    // search refills it.
    renderers.clear();
    for (BaseMfdRenderer* renderer : gameObject()->getComponentsInChildren<BaseMfdRenderer>())
        renderers.emplace_back(renderer);
    // A rate of 25 gives 0.04 s per round; the zero case avoids dividing by zero.
    targetPeriod = Mathf::Approximately(refreshRateTarget, 0) ? 0.05f : 1 / refreshRateTarget;
    for (const auto& renderer : renderers) renderer->setHcSetup(hcSetup.get());
}

void MfdRendererController::update() {
    const int count = static_cast<int>(renderers.size());
    if (count > 0) { // with no elements there is nothing to draw, and no round ever completes
        for (int i = 0; i < numberOfRenderersToUpdate; ++i) {
            if (toBeUpdatedRenderer >= count) toBeUpdatedRenderer = 0; // the list was shortened
            // A renderer destroyed since start still uses up its turn, so the index keeps moving
            // and rounds keep completing.
            if (BaseMfdRenderer* renderer = renderers[static_cast<size_t>(toBeUpdatedRenderer)].get())
                renderer->render();
            if (++toBeUpdatedRenderer >= count) {
                toBeUpdatedRenderer = 0;
                const float now = engine::Time::time();
                deltaBetweenUpdates = now - lastUpdated;
                lastUpdated = now;
            }
        }
    }
    // At 0.05 s, rounds between 0.045 and 0.055 s leave the count alone, which keeps it from
    // changing every frame.
    if (deltaBetweenUpdates > targetPeriod * 1.1f)
        ++numberOfRenderersToUpdate;
    else if (deltaBetweenUpdates < targetPeriod * 0.9f)
        numberOfRenderersToUpdate = std::max(numberOfRenderersToUpdate - 1, 1);
}

void MfdRendererController::reflect(engine::ClassBuilder<MfdRendererController>& c) {
    c.field("refreshRateTarget", &MfdRendererController::refreshRateTarget);
    c.field("targetPeriod", &MfdRendererController::targetPeriod);
    c.field("lastUpdated", &MfdRendererController::lastUpdated);
    c.field("deltaBetweenUpdates", &MfdRendererController::deltaBetweenUpdates);
    c.field("renderers", &MfdRendererController::renderers);
    c.field("toBeUpdatedRenderer", &MfdRendererController::toBeUpdatedRenderer);
    c.field("numberOfRenderersToUpdate", &MfdRendererController::numberOfRenderersToUpdate);
    c.field("hcSetup", &MfdRendererController::hcSetup);
}

} // namespace Rotavex::MFD
