/*
 * Gives textures their identity and implements the in-memory pixel store of Texture2D. Sides are
 * checked on construction, so the buffer holds exactly width × height pixels and at least one.
 * Pixel (x, y) lives at y * width + x, and both the writing and reading methods rely on that
 * layout. Painting does not advance the content version; only Apply() does.
 */
#include "render/texture.h"

#include "engine/core/log.h"
#include "render/detail/texture_size.h"

#include <algorithm>

namespace engine {

namespace detail {
// Shared by the texture kinds; kind and axis only word the message. A side of 0 or 20000 becomes
// 1, so later size products are neither zero nor negative.
int checkedTextureSide(int side, const char* kind, const char* axis) {
    if (side >= 1 && side <= Texture::maxSize) return side;
    Log::error(std::string(kind) + ": " + axis + " " + std::to_string(side) + " is outside 1.." +
               std::to_string(Texture::maxSize) + "; using 1");
    return 1;
}
} // namespace detail

namespace {
// Counts up from 1 and hands out each number once, so a serial still identifies one texture after
// others have been destroyed. The counter is a plain static with no locking.
uint64_t nextSerial() {
    static uint64_t last = 0;
    return ++last;
}
} // namespace

Texture::Texture() : serial_(nextSerial()) {}
// A copy is another texture: its converted copies must not be taken for the original's.
Texture::Texture(const Texture& other)
    : filterMode(other.filterMode), name(other.name), width_(other.width_), height_(other.height_),
      serial_(nextSerial()) {}
// Assignment replaces what the texture shows, so it takes a new serial as well; keeping the old
// one would let copies converted before the assignment pass as current.
Texture& Texture::operator=(const Texture& other) {
    filterMode = other.filterMode;
    name = other.name;
    width_ = other.width_;
    height_ = other.height_;
    serial_ = nextSerial();
    return *this;
}

Texture2D::Texture2D(int width, int height) {
    width_ = detail::checkedTextureSide(width, "Texture2D", "width");
    height_ = detail::checkedTextureSide(height, "Texture2D", "height");
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32{0, 0, 0, 255});
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    // Checked before the index is computed: in a texture 4 wide, x = 4 in row 0 would otherwise
    // land on the first pixel of row 1.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        outOfRange("SetPixel32", x, y);
        return;
    }
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    // Clamping needs an upper bound of at least 0, which holds because no side is below 1.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
    // The copy below writes as many pixels as it is given, so the counts must match exactly.
    if (pixels.size() != pixels_.size()) {
        Log::error("Texture2D" + (name.empty() ? std::string() : " '" + name + "'") + ": SetPixels32 got " +
                   std::to_string(pixels.size()) + " pixels, the texture has " + std::to_string(width_) +
                   " x " + std::to_string(height_) + " = " + std::to_string(pixels_.size()));
        return false;
    }
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
    return true;
}

void Texture2D::Fill(Color color) {
    std::fill(pixels_.begin(), pixels_.end(), Color32::FromColor(color));
}

void Texture2D::outOfRange(const char* what, int x, int y) const {
    Log::warning("Texture2D" + (name.empty() ? std::string() : " '" + name + "'") + ": " + what + " at (" +
                 std::to_string(x) + ", " + std::to_string(y) + ") is outside " + std::to_string(width_) +
                 " x " + std::to_string(height_));
}

} // namespace engine
