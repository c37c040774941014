/*
 * Keeps a drawing surface as premultiplied ARGB words, top row first, and converts to straight
 * RGBA with row 0 at the bottom whenever pixels are read back. The buffer is allocated by the
 * first call to pixels(), and the reading methods treat an empty buffer as transparent. Changes of
 * size and finished drawings raise one counter, which tells holders of converted copies that
 * theirs are stale. Two pieces of state are shared by the whole program: the table of named
 * surfaces and the pointer to the screen surface.
 */
#include "render/render_texture.h"

#include "engine/core/log.h"
#include "render/detail/texture_size.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
RenderTexture*& screenSurface() {
    static RenderTexture* screen = nullptr;
    return screen;
}

// Premultiplied ARGB word to straight RGBA.
Color32 unpremultiply(uint32_t word) {
    // Alpha 0 returns early because the division below would otherwise be by zero.
    const uint32_t a = word >> 24;
    if (a == 0) return {0, 0, 0, 0};
    auto channel = [a](uint32_t c) {
        // Adding a / 2 rounds to nearest: a premultiplied 64 at alpha 128 gives (64 * 255 + 64) /
        // 128 = 128. The cap at 255 covers words whose colour exceeds their alpha.
        return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
    };
    return {channel((word >> 16) & 0xFF), channel((word >> 8) & 0xFF), channel(word & 0xFF),
            static_cast<uint8_t>(a)};
}
} // namespace

RenderTexture::RenderTexture(int width, int height) {
    setSize(width, height);
}

void RenderTexture::setSize(int width, int height) {
    const int w = detail::checkedTextureSide(width, "RenderTexture", "width");
    const int h = detail::checkedTextureSide(height, "RenderTexture", "height");
    // An unchanged size keeps both the pixels and the counter, so calling this repeatedly costs no
    // redraw.
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    pixels_.clear();
    // The old picture is gone, so copies converted from it must count as outdated.
    ++drawCount_;
}

uint32_t* RenderTexture::pixels() {
    if (pixels_.empty()) pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u);
    return pixels_.data();
}

Color32 RenderTexture::GetPixel32(int x, int y) const {
    if (pixels_.empty()) return {0, 0, 0, 0};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Storage starts with the top row: in a surface 256 high, y = 0 reads stored row 255.
    const size_t row = static_cast<size_t>(height_ - 1 - y);
    return unpremultiply(pixels_[row * static_cast<size_t>(width_) + static_cast<size_t>(x)]);
}

std::shared_ptr<Texture2D> RenderTexture::ReadPixels() const {
    auto texture = std::make_shared<Texture2D>(width_, height_);
    texture->name = name;
    // Filled with transparent black, since a new Texture2D is opaque black and an undrawn surface
    // must read as transparent.
    std::vector<Color32> out(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32{0, 0, 0, 0});
    if (!pixels_.empty())
        for (int y = 0; y < height_; ++y) {
            const uint32_t* from =
                pixels_.data() + static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_);
            Color32* to = out.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
            for (int x = 0; x < width_; ++x) to[x] = unpremultiply(from[x]);
        }
    texture->SetPixels32(out);
    return texture;
}

bool RenderTexture::writePng(const std::filesystem::path& path) const {
    return ReadPixels()->writePng(path);
}

std::shared_ptr<RenderTexture> RenderTexture::named(const std::string& name) {
    static std::map<std::string, std::weak_ptr<RenderTexture>> surfaces;
    // Indexing adds an empty entry for an unknown name, and locking that yields null just as it
    // does for a surface already freed. Both cases go on to create a new one.
    if (auto existing = surfaces[name].lock()) return existing;
    auto surface = std::make_shared<RenderTexture>(defaultSize, defaultSize);
    surface->name = name;
    surfaces[name] = surface;
    return surface;
}

void RenderTexture::setScreen(RenderTexture* screen) {
    screenSurface() = screen;
}

RenderTexture* RenderTexture::screen() {
    return screenSurface();
}

} // namespace engine
