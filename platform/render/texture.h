#pragma once
// Textures: pixel surfaces the widgets show and the cameras draw into.
//
// Texture2D keeps its pixels in memory as 8-bit RGBA, row 0 at the bottom, so code can paint
// it pixel by pixel and read it back. Apply() marks the pixels as uploaded: drawing picks up
// the change; every call is counted so tests see how often a picture was pushed.

#include "engine/core/portable/bit_cast.h"
#include "engine/math/color.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

// How a texture is sampled when shown scaled.
enum class FilterMode { Point, Bilinear, Trilinear };
// The names scene files use, in enum order, for components with a FilterMode field:
//   c.enumField("filterMode", &Taws::filterMode, filterModeNames());
inline std::vector<std::string> filterModeNames() {
    return {"Point", "Bilinear", "Trilinear"};
}

// What every texture answers: its size, its sampling and a name for messages.
class Texture {
public:
    virtual ~Texture() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode = FilterMode::Bilinear;
    std::string name;

    // Drawing keeps converted copies of textures; these say which texture (never reused) and
    // which state of its pixels a copy was made from.
    uint64_t serial() const { return serial_; }
    virtual uint64_t contentVersion() const = 0;

    // The largest side a texture may have; larger requests are refused.
    static constexpr int maxSize = 16384;

protected:
    Texture();
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    int width_ = 0;
    int height_ = 0;

private:
    uint64_t serial_;
};

class Texture2D : public Texture {
public:
    // A texture of the given size, every pixel opaque black. A side outside 1..maxSize is
    // logged as an error and taken as 1, so callers never index an empty buffer.
    Texture2D(int width, int height);

    // Pixel (x, y), row 0 at the bottom. Outside the texture SetPixel logs a warning and
    // changes nothing; GetPixel reads the nearest edge pixel.
    void SetPixel(int x, int y, Color color) {
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(width_) ||
            static_cast<unsigned>(y) >= static_cast<unsigned>(height_)) {
            outOfRange("SetPixel", x, y);
            return;
        }
        pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
            toPixel(color);
    }
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    void SetPixel32(int x, int y, Color32 color);
    Color32 GetPixel32(int x, int y) const;

    // All pixels, row by row from the bottom. SetPixels32 needs exactly width × height of them;
    // a wrong count logs an error and changes nothing.
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    bool SetPixels32(std::span<const Color32> pixels);
    // Every pixel set to one colour.
    void Fill(Color color);

    // Uploads the pixels: drawing shows the pixels as they were at the last Apply (or at the
    // first draw, for a texture never applied). Each call is counted.
    void Apply() { ++applyCount_; }
    int applyCount() const { return applyCount_; }
    uint64_t contentVersion() const override { return static_cast<uint64_t>(applyCount_); }

    // PNG files, top row first as the format wants. writePng returns false and logs why when
    // the file cannot be written (the old file, if any, is left as it was); loadPng returns
    // null when the file is missing, unreadable, not a picture or too large, saying why in
    // `why` when given, else in an error logged.
    bool writePng(const std::filesystem::path& path) const;
    static std::shared_ptr<Texture2D> loadPng(const std::filesystem::path& path, std::string* why = nullptr);

    // Color32::FromColor without branches (clamped to 0..1, rounded, NaN to 0; same results):
    // colours that change from pixel to pixel would otherwise mispredict on every channel.
    static Color32 toPixel(Color c) {
#if defined(__SSE2__)
        __m128 v = _mm_set_ps(c.a, c.b, c.g, c.r);
        v = _mm_max_ps(v, _mm_setzero_ps()); // gives the second operand, 0, for NaN
        v = _mm_min_ps(v, _mm_set1_ps(1.0f));
        __m128i i = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
        i = _mm_packs_epi32(i, i);
        i = _mm_packus_epi16(i, i);
        return engine::bitCast<Color32>(_mm_cvtsi128_si32(i));
#else
        return Color32::FromColor(c);
#endif
    }

private:
    void outOfRange(const char* what, int x, int y) const;

    std::vector<Color32> pixels_;
    int applyCount_ = 0;
};

} // namespace engine
