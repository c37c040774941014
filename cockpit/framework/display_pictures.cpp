/*
 * Works in two passes over one controller: each element is rendered once, then each display panel
 * is drawn into a new texture. The element pass comes first, so the panels are drawn after the
 * widgets are up to date. The controller's round-robin counters are left alone.
 */
#include "cockpit/framework/display_pictures.h"

#include "ui/drawing/canvas_drawing.h"
#include "ui/layout/canvas.h"

#include <cmath>

namespace Rotavex::MFD {

std::vector<engine::Canvas*> displayPanels(MfdRendererController& controller) {
    std::vector<engine::Canvas*> panels;
    // A root canvas is its own rootCanvas(), so the first test keeps only nested ones.
    for (engine::Canvas* panel : controller.gameObject()->getComponentsInChildren<engine::Canvas>())
        if (panel->rootCanvas() != panel && panel->enabled()) panels.push_back(panel);
    return panels;
}

std::vector<DisplayPicture> drawDisplays(MfdRendererController& controller) {
    const bool drawing = engine::Camera::drawing();
    engine::Camera::setDrawing(true);
    for (const auto& renderer : controller.renderers)
        if (renderer) renderer->render();
    std::vector<DisplayPicture> out;
    for (engine::Canvas* panel : displayPanels(controller)) {
        const engine::Vector2 size = engine::RectTransform::of(*panel->gameObject()).size();
        // Sizes are rounded with a floor of one pixel: a panel 0.3 wide gets 1, not 0.
        auto picture =
            std::make_shared<engine::RenderTexture>(std::max(1, static_cast<int>(std::lround(size.x))),
                                                    std::max(1, static_cast<int>(std::lround(size.y))));
        engine::drawCanvas(*panel, *picture);
        out.push_back({panel->gameObject()->name(), std::move(picture)});
    }
    engine::Camera::setDrawing(drawing);
    return out;
}

} // namespace Rotavex::MFD
