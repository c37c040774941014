#pragma once
// Where OpenGL calls go: a context someone made (an offscreen one here, a window's in the
// desktop build). The 3-D renderer only asks to make it current; it never knows how it was made.

#include <memory>
#include <string>

namespace engine {

class GraphicsContext {
public:
    virtual ~GraphicsContext() = default;
    // Makes the context current on this thread; false when it cannot be.
    virtual bool makeCurrent() = 0;
    // For messages: what kind of context and which driver ("EGL surfaceless, llvmpipe").
    virtual std::string describe() const = 0;
};

// An OpenGL 3.3 core context with no window, through EGL (Mesa's surfaceless platform, else
// the default display). Null and `why` filled when none can be made.
std::unique_ptr<GraphicsContext> createOffscreenContext(std::string& why);

} // namespace engine
