#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context. It knows nothing of what is
// drawn in it: the renderer draws through the window's context (graphicsContext()), and a
// picture drawn on the CPU is shown with show().

#include "engine/math/color.h"
#include "render/gl/window_presenter.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {
class GraphicsContext;
class RenderTexture;
class Texture2D;
} // namespace engine

namespace engine::desktop {

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false; // the desktop's resolution, borderless
    bool vsync = true;
    std::string title; // the program names its window
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // "" when the window and its context are open, else why not. A machine without a display
    // (SDL would fall back to drawing offscreen) counts as one that cannot open a window, unless
    // SDL_VIDEODRIVER asks for that driver by name.
    std::string open(const WindowOptions& options);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // The size in window coordinates (mouse positions), and in pixels (what is drawn).
    int width() const;
    int height() const;
    int pixelWidth() const;
    int pixelHeight() const;
    uint32_t id() const; // SDL's window id, which its events carry
    bool fullscreen() const;
    void setFullscreen(bool fullscreen);
    bool vsync() const { return vsync_; }
    // The window has a new size: the context's framebuffer takes it before the next frame is
    // drawn, not after that frame's swap (which would show the frame cut, or read back black).
    void followSize();

    // The whole picture in one colour.
    void clear(Color color);
    // A picture the size of the window's pixels (row 0 at the top, as drawn), copied into the
    // window's framebuffer; showAgain() copies the last one again (nothing new was drawn).
    void show(const RenderTexture& picture);
    void showAgain();
    // A picture with clear parts (the canvases) over what is drawn in the window already (the
    // 3-D views, drawn straight into its framebuffer), or, with `over` false, alone over black.
    // False, with `why`, when it cannot be.
    bool showOver(const RenderTexture& picture, bool over, std::string& why);
    // What the window shows now becomes what showAgain() shows (the game is paused).
    void keepPicture();
    void present();
    // The window's context for the renderer; it makes nothing current once the window is closed.
    std::unique_ptr<GraphicsContext> graphicsContext() const;
    // The picture last drawn, row 0 at the bottom as in every texture.
    std::shared_ptr<Texture2D> readPixels() const;

    SDL_Window* native() const { return window_; }
    void* glContext() const { return context_; }

    struct Shared; // the window and context as the renderer's handle sees them

private:
    bool makeCurrent() const; // false with no window
    std::shared_ptr<Shared> shared_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    WindowPresenter presenter_; // the pictures and the canvas layer, in the window's GL
    bool vsync_ = false;
    bool videoStarted_ = false;
};

} // namespace engine::desktop
