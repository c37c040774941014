#include "render/graphics_device.h"

#include "engine/core/log.h"
#include "render/gl/gl_renderer.h"
#include "render/gl/graphics_context.h"

namespace engine {

namespace {
struct Device {
    bool tried = false;
    std::string why;
    std::unique_ptr<GraphicsContext> context;
    std::unique_ptr<GlRenderer> renderer;
};

// Never destroyed: OpenGL drivers tear themselves down at exit in an order of their own, and
// a context released after that can crash the process on its way out.
Device& device() {
    static Device* d = new Device;
    return *d;
}

const char* const howToGetGl =
    "; drawing in 3-D needs OpenGL 3.3 through EGL: on Debian, install libegl1, libegl-mesa0 and "
    "libgl1-mesa-dri (Mesa's software renderer needs no graphics card)";

void start(Device& d) {
    // Set before anything can fail, so a failed attempt is not repeated on every draw.
    d.tried = true;
    // A context from useContext() is kept; a null one passed there ends up here and gets an
    // offscreen one.
    if (!d.context) {
        std::string why;
        d.context = createOffscreenContext(why);
        if (!d.context) {
            d.why = "no OpenGL context: " + why + howToGetGl;
            return;
        }
    }
    if (!d.context->makeCurrent()) {
        d.why = "the OpenGL context cannot be made current" + std::string(howToGetGl);
        return;
    }
    std::string why;
    d.renderer = GlRenderer::create(why);
    if (!d.renderer) d.why = why + howToGetGl;
}
} // namespace

bool GraphicsDevice::available(std::string* why) {
    Device& d = device();
    if (!d.tried) start(d);
    if (why) *why = d.why;
    return d.renderer != nullptr;
}

GlRenderer* GraphicsDevice::renderer() {
    Device& d = device();
    if (!available()) return nullptr;
    // Another context may have become current since the last call, so this is repeated each time.
    if (!d.context->makeCurrent()) return nullptr;
    return d.renderer.get();
}

void GraphicsDevice::useContext(std::unique_ptr<GraphicsContext> context) {
    Device& d = device();
    // The old renderer's objects are the old context's: it goes with that one current, not the
    // new one (current since it was made), whose objects have the same names. Without it, the
    // renderer is let go undestroyed: its objects went with their context.
    if (d.renderer) {
        if (d.context && d.context->makeCurrent())
            d.renderer.reset();
        else
            static_cast<void>(d.renderer.release());
    }
    d.context = std::move(context);
    d.why.clear();
    start(d);
}

std::string GraphicsDevice::description() {
    Device& d = device();
    if (!available()) return d.why;
    d.context->makeCurrent();
    return d.context->describe();
}

} // namespace engine
