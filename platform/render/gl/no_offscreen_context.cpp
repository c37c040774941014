#include "render/gl/graphics_context.h"

namespace engine {

// In the browser the only context is the page's WebGL2 one, which the host hands over.
std::unique_ptr<GraphicsContext> createOffscreenContext(std::string& why) {
    why = "no offscreen OpenGL context in the browser: the page's canvas is the only one";
    return nullptr;
}

} // namespace engine
