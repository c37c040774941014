#pragma once
// The displays as pictures, for looking at a flight without a window: every element drawn once
// more in round-robin order, then every display panel under the controller (a canvas nested in
// another) drawn into a surface of its own size.

#include "cockpit/framework/mfd_renderer_controller.h"
#include "render/render_texture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Canvas;
}

namespace Rotavex::MFD {

struct DisplayPicture {
    std::string name; // the panel's object name
    std::shared_ptr<engine::RenderTexture> picture;
};

// The display panels: the enabled canvases under the controller below its root canvas, in the
// order drawDisplays draws them.
std::vector<engine::Canvas*> displayPanels(MfdRendererController& controller);

// Draws even where the program has turned drawing off (Camera::setDrawing), and leaves the
// setting as it was.
std::vector<DisplayPicture> drawDisplays(MfdRendererController& controller);

} // namespace Rotavex::MFD
