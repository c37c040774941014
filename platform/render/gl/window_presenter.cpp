/*
 * One texture, with a framebuffer around it, holds the kept picture with its top row first, as CPU
 * pictures are stored. show() fills it by uploading a picture and keep() by copying the window;
 * showAgain() blits it to the window, and show() ends by calling it. The kept size tells both
 * fillers whether the texture's storage still fits. showOver() goes through a canvas layer of its
 * own and leaves the kept picture alone.
 */
#include "render/gl/window_presenter.h"

#include "render/gl/canvas_layer.h"
#include "render/gl/gl_api.h"
#include "render/gl/gl_profile.h"
#include "render/render_texture.h"
#include "render/texture.h"

#include <vector>

namespace engine {

// Both are defined here because the header only declares CanvasLayer, and unique_ptr needs the
// whole type to delete it. The destructor deletes neither the texture nor the framebuffer, so
// release() has to come first.
WindowPresenter::WindowPresenter() = default;
WindowPresenter::~WindowPresenter() = default;

void WindowPresenter::release() {
    if (texture_ || framebuffer_) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
    }
    if (layer_) layer_->release();
    layer_.reset();
    // Zero names make makeKept() generate new ones, and a zero size makes the next show() or
    // keep() allocate storage again.
    texture_ = framebuffer_ = 0;
    keptWidth_ = keptHeight_ = 0;
}

void WindowPresenter::clear(Color color, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Generates names only; storage comes from the caller, whose size check fails at first because the
// kept size is still 0 × 0.
void WindowPresenter::makeKept() {
    if (texture_) return;
    glGenTextures(1, &texture_);
    glGenFramebuffers(1, &framebuffer_);
}

void WindowPresenter::show(const RenderTexture& picture, int width, int height) {
    makeKept();
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Unpack settings are context state that other uploads may have changed. Pixels are four bytes
    // each, so rows meet an alignment of 4 without padding, and row length 0 means rows follow
    // each other directly.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    const int w = picture.width(), h = picture.height();
    // Blitted, not sampled: true colours on every profile.
    if (w != keptWidth_ || h != keptHeight_) {
        glprofile::texImageBgraExact(w, h, picture.pixelsIfAny());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        keptWidth_ = w;
        keptHeight_ = h;
    } else if (const uint32_t* pixels = picture.pixelsIfAny()) {
        // At an unchanged size only the pixels are replaced; a picture without any leaves the
        // texture as it was.
        glprofile::texSubImageBgraExact(0, 0, w, h, pixels);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    showAgain(width, height);
}

// A 640 × 480 picture in a 1280 × 960 window is blitted to a destination running from y = 960 down
// to 0, with linear filtering; at equal sizes it is copied texel for texel.
void WindowPresenter::showAgain(int width, int height) {
    if (!texture_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit is clipped by the scissor box, so one left on by earlier drawing would cut the
    // picture.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // The picture's first row is its top; the window's is its bottom.
    glBlitFramebuffer(0, 0, keptWidth_, keptHeight_, 0, height, width, 0, GL_COLOR_BUFFER_BIT,
                      keptWidth_ == width && keptHeight_ == height ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The layer is made on the first call and reused until release().
bool WindowPresenter::showOver(const RenderTexture& picture, bool over, std::string& why) {
    if (!layer_) layer_ = std::make_unique<CanvasLayer>();
    return layer_->draw(picture, over, why);
}

void WindowPresenter::keep(int width, int height) {
    makeKept();
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (width != keptWidth_ || height != keptHeight_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        keptWidth_ = width;
        keptHeight_ = height;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The read buffer belongs to the framebuffer bound for reading, so this has to follow the
    // binding of 0.
    glReadBuffer(GL_BACK);
    glDisable(GL_SCISSOR_TEST);
    // Kept upside down, as show() keeps a picture: showAgain() turns it back.
    glBlitFramebuffer(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::shared_ptr<Texture2D> WindowPresenter::readPixels(int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    auto picture = std::make_shared<Texture2D>(width, height);
    // glReadPixels writes width × height four-byte pixels here without knowing the vector's size,
    // so both must use the same dimensions.
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data()); // bottom row first
    picture->SetPixels32(pixels);
    return picture;
}

} // namespace engine
