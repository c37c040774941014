#pragma once
// The process's OpenGL: made on the first 3-D draw, an offscreen context through EGL unless a
// host (the desktop build's window) handed its own. Without OpenGL the 3-D view is not drawn:
// cameras clear to their sky or colour and draw their canvases, and one error says why.

#include <memory>
#include <string>

namespace engine {

class GlRenderer;
class GraphicsContext;

class GraphicsDevice {
public:
    // Whether OpenGL 3.3 core can be had; tries once, then remembers. `why` tells what is missing
    // and how to get it.
    static bool available(std::string* why = nullptr);
    // The renderer with its context current, or null.
    static GlRenderer* renderer();
    // A host's context (a window's) in place of the offscreen one; made current at once.
    static void useContext(std::unique_ptr<GraphicsContext> context);
    // "EGL surfaceless, llvmpipe (LLVM 15.0.6, 256 bits)" or why there is none.
    static std::string description();
};

} // namespace engine
