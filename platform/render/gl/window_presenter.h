#pragma once
// What goes into a window's framebuffer besides the 3-D views, on either GL profile: a picture
// drawn on the CPU blitted in whole (and kept, to be blitted again while nothing new is drawn),
// or laid over the views as the canvas layer; and the framebuffer read back. The window (a
// desktop or a web host's) owns the context and its size; every call needs it current.

#include "engine/math/color.h"

#include <memory>
#include <string>

namespace engine {

class CanvasLayer;
class RenderTexture;
class Texture2D;

class WindowPresenter {
public:
    WindowPresenter();
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // `width` × `height` below are the window's framebuffer in pixels.
    void clear(Color color, int width, int height);
    // The picture (row 0 at the top), scaled to the framebuffer when its size differs; kept.
    void show(const RenderTexture& picture, int width, int height);
    // The picture last kept, again; nothing when there is none.
    void showAgain(int width, int height);
    // The picture's drawn parts over what the framebuffer holds, or with `over` false alone over
    // black. False, with `why`, when the layer's shaders cannot be made.
    bool showOver(const RenderTexture& picture, bool over, std::string& why);
    // What the framebuffer holds now becomes the kept picture.
    void keep(int width, int height);
    // The framebuffer's back buffer, row 0 at the bottom as in every texture.
    std::shared_ptr<Texture2D> readPixels(int width, int height) const;
    // Frees the GL objects; the context must be current.
    void release();

private:
    unsigned texture_ = 0, framebuffer_ = 0; // the kept picture
    int keptWidth_ = 0, keptHeight_ = 0;
    std::unique_ptr<CanvasLayer> layer_;
    void makeKept();
};

} // namespace engine
