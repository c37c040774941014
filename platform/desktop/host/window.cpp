/*
 * Opens an SDL window with an OpenGL context, hands that context to the renderer and shows
 * finished pictures through the presenter. open() builds in steps, and on failure calls close(),
 * which takes down whatever was reached. Drawing calls make the context current first and do
 * nothing without a window. The renderer's handle shares a small record with the window, which
 * close() empties so that a handle living longer finds nothing to use.
 */
#include "desktop/host/window.h"

#include "render/gl/gl_api.h"
#include "render/gl/graphics_context.h"
#include "render/render_texture.h"
#include "render/texture.h"

#include <SDL.h>

#include <cstdlib>

namespace engine::desktop {

// Lives on the heap under shared ownership, so a WindowContext can still look at it after the
// Window is gone.
struct Window::Shared {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {
class WindowContext : public GraphicsContext {
public:
    explicit WindowContext(std::shared_ptr<Window::Shared> shared) : shared_(std::move(shared)) {}
    bool makeCurrent() override {
        return shared_->window && SDL_GL_MakeCurrent(shared_->window, shared_->context) == 0;
    }
    // glGetString answers for the current context and gives null without one, so the name falls
    // back to a fixed text.
    std::string describe() const override {
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        return std::string("SDL window (") +
               (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + "), " +
               (renderer ? renderer : "unknown renderer");
    }

private:
    std::shared_ptr<Window::Shared> shared_;
};
} // namespace

Window::Window() = default;

Window::~Window() {
    close();
}

// A second call on an open window succeeds without looking at the options.
std::string Window::open(const WindowOptions& options) {
    if (window_) return {};
#ifdef __EMSCRIPTEN__
    // The page's canvas, with the browser's WebGL2 (OpenGL ES 3.0).
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no canvas: ") + SDL_GetError();
    videoStarted_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool named = asked && *asked;
    const std::string noDisplay = "no display (neither X11 nor Wayland can be reached: DISPLAY and "
                                  "WAYLAND_DISPLAY are unset or refused)";
    // With no display named and no driver asked for, it gives up before SDL is started, as SDL
    // might choose a driver that shows nothing.
    if (!named && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return noDisplay;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no display: ") + SDL_GetError();
    videoStarted_ = true;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL can still end up offscreen when a display is named but refused. That counts as no
    // display unless the environment asked for this very driver; `named` is tested first because
    // `asked` may be null.
    if ((driver == "offscreen" || driver == "dummy") && !(named && driver == asked)) {
        close();
        return noDisplay;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int width = options.width, height = options.height;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made the display's size too: an X server without a window manager leaves the window as
        // large as it was made, while SDL takes it for the whole screen.
        SDL_DisplayMode display;
        if (SDL_GetDesktopDisplayMode(0, &display) == 0) {
            width = display.w;
            height = display.h;
        }
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        // The error text is copied before close(), whose own SDL calls could replace it.
        std::string error = std::string("cannot open a window with OpenGL 3.3: ") + SDL_GetError();
        close();
        return error;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        close();
        return error;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    shared_ = std::make_shared<Shared>(Shared{window_, static_cast<SDL_GLContext>(context_)});
    // True only if vsync was asked for and the driver took it; SDL_GL_SetSwapInterval returns 0 on
    // success.
    vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    return {};
}

// Goes backwards through open(): handle, GL objects, context, window, video. Each step tests its
// own field and clears it, so this works on a half-opened window and does nothing the second time.
void Window::close() {
    if (shared_) *shared_ = Shared{}; // the renderer's handle goes dead with the window
    shared_.reset();
    if (context_) {
        // The presenter's GL objects can be freed only while their context is current, so this
        // comes before the context is deleted.
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
        presenter_.release();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

int Window::width() const {
    int w = 0;
    if (window_) SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int Window::height() const {
    int h = 0;
    if (window_) SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

// Differs from width() on a high-density display: at a scale of 2, a window 1280 wide has 2560
// pixels across.
int Window::pixelWidth() const {
    int w = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, nullptr);
    return w;
}

int Window::pixelHeight() const {
    int h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, nullptr, &h);
    return h;
}

// SDL gives no window the id 0, so it can stand for a closed one.
uint32_t Window::id() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

// The desktop fullscreen flag contains this bit, so both kinds of fullscreen are found.
bool Window::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::setFullscreen(bool fullscreen) {
    if (window_) SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::followSize() {
    if (!window_) return;
    // Some drivers (Mesa's software one under X) look at the window's size again only after a
    // swap: the frame drawn next would go into the old, smaller buffer, be shown cut, and the
    // buffer be made again, black, right after its swap. A swap now, of what the back buffer
    // holds (a frame already shown), has the driver take the new size before that frame.
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    SDL_GL_SwapWindow(window_);
}

// Asked for before each drawing call, since GL calls go to whichever context is current on the
// thread.
bool Window::makeCurrent() const {
    return window_ && SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0;
}

void Window::clear(Color color) {
    if (makeCurrent()) presenter_.clear(color, pixelWidth(), pixelHeight());
}

// Null until open() has succeeded and again after close(). Each call makes a new handle on the
// same shared record.
std::unique_ptr<GraphicsContext> Window::graphicsContext() const {
    return shared_ ? std::make_unique<WindowContext>(shared_) : nullptr;
}

void Window::show(const RenderTexture& picture) {
    if (makeCurrent()) presenter_.show(picture, pixelWidth(), pixelHeight());
}

bool Window::showOver(const RenderTexture& picture, bool over, std::string& why) {
    return makeCurrent() && presenter_.showOver(picture, over, why);
}

void Window::keepPicture() {
    if (makeCurrent()) presenter_.keep(pixelWidth(), pixelHeight());
}

void Window::showAgain() {
    if (makeCurrent()) presenter_.showAgain(pixelWidth(), pixelHeight());
}

void Window::present() {
    if (window_) SDL_GL_SwapWindow(window_);
}

// Null without a window, so callers must test the result.
std::shared_ptr<Texture2D> Window::readPixels() const {
    return makeCurrent() ? presenter_.readPixels(pixelWidth(), pixelHeight()) : nullptr;
}

} // namespace engine::desktop
