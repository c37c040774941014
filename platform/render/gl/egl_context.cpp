// An offscreen OpenGL 3.3 core context through EGL, with no window and no display server:
// Mesa's surfaceless platform first (software or GPU), then whatever default display EGL has.

#include "render/gl/graphics_context.h"

#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <map>
#include <string>

namespace engine {

namespace {

// The contexts on each display. EGL hands out one display per platform, and eglTerminate ends
// every context on it: a display is terminated with its last context, not with the first to go.
std::map<EGLDisplay, int>& displayUsers() {
    static std::map<EGLDisplay, int> users;
    return users;
}
void releaseDisplay(EGLDisplay display) {
    auto it = displayUsers().find(display);
    if (it != displayUsers().end() && --it->second > 0) return;
    if (it != displayUsers().end()) displayUsers().erase(it);
    eglTerminate(display);
}

class EglContext : public GraphicsContext {
public:
    EglContext(EGLDisplay display, EGLContext context, std::string platform)
        : display_(display), context_(context), platform_(std::move(platform)) {}
    ~EglContext() override {
        if (eglGetCurrentContext() == context_)
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        releaseDisplay(display_);
    }
    bool makeCurrent() override {
        return eglGetCurrentContext() == context_ ||
               eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
    }
    std::string describe() const override {
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        return "EGL " + platform_ + ", " + (renderer ? renderer : "unknown renderer");
    }

private:
    EGLDisplay display_;
    EGLContext context_;
    std::string platform_;
};

// Padding both sides with spaces matches whole names: "EGL_EXT_platform" is not found in a list
// holding just "EGL_EXT_platform_base". A null list counts as empty.
bool hasExtension(const char* list, const std::string& name) {
    if (!list) return false;
    const std::string all = std::string(" ") + list + " ";
    return all.find(" " + name + " ") != std::string::npos;
}

std::string eglError(const char* step) {
    char code[16];
    // Reading the error also resets it, and other EGL calls overwrite it, so this has to run
    // before any clean-up such as eglTerminate.
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(step) + " failed (EGL error " + code + ")";
}

// A 3.3 core context on the display, made current without a surface; null and `why` on failure.
std::unique_ptr<GraphicsContext> contextOn(EGLDisplay display, const std::string& platform,
                                           std::string& why) {
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        why = eglError("eglInitialize");
        return nullptr;
    }
    ++displayUsers()[display]; // until the context goes, or the failure below
    if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        why = "the EGL display cannot make a context current without a surface";
        releaseDisplay(display);
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        why = eglError("eglBindAPI(OpenGL)");
        releaseDisplay(display);
        return nullptr;
    }
    // Nothing is drawn into EGL surfaces (the pictures go to framebuffer objects), so any
    // configuration that renders OpenGL will do; the default asks for window surfaces, which a
    // surfaceless display has none of.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) {
        if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context")) {
            why = "no EGL configuration renders OpenGL";
            releaseDisplay(display);
            return nullptr;
        }
        config = EGL_NO_CONFIG_KHR;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        why = eglError("creating an OpenGL 3.3 core context");
        releaseDisplay(display);
        return nullptr;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        why = eglError("eglMakeCurrent");
        eglDestroyContext(display, context);
        releaseDisplay(display);
        return nullptr;
    }
    return std::make_unique<EglContext>(display, context, platform);
}

} // namespace

// Tries the displays in turn and returns the first context that works. When both fail, `why` joins
// their reasons, as in "surfaceless: ...; default display: ..."; a first failure is dropped if the
// second display succeeds.
std::unique_ptr<GraphicsContext> createOffscreenContext(std::string& why) {
    // epoxy loads libEGL on first use and aborts the process when it is missing: look first.
    if (void* library = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_LOCAL)) {
        // The handle served just to show that the library loads.
        dlclose(library);
    } else {
        why = "libEGL.so.1 is not installed";
        return nullptr;
    }
    // Without a display this asks for the client's own extensions. An EGL that cannot answer gives
    // null, which hasExtension takes as none, leaving the default display.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    std::string reasons;
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless") &&
        hasExtension(clientExtensions, "EGL_EXT_platform_base")) {
        EGLDisplay display =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY) {
            std::string failure;
            if (auto context = contextOn(display, "surfaceless", failure)) return context;
            reasons = "surfaceless: " + failure + "; ";
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY) {
        std::string failure;
        if (auto context = contextOn(display, "default display", failure)) return context;
        reasons += "default display: " + failure;
    } else {
        reasons += "no EGL display";
    }
    why = reasons;
    return nullptr;
}

} // namespace engine
