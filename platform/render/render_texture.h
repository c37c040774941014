#pragma once
// A surface a camera draws into (a cockpit display, a mirror, the picture the program's shot
// command writes). It holds pixels once something has been drawn into it; until then every
// pixel reads as transparent black.

#include "render/texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RenderTexture : public Texture {
public:
    // A side outside 1..maxSize is logged as an error and taken as 1.
    RenderTexture(int width, int height);
    // Drops the pixels when the size changes.
    void setSize(int width, int height);

    // Pixel (x, y), row 0 at the bottom as in Texture2D; outside the surface, the nearest edge.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    // The whole picture as a texture (a copy).
    std::shared_ptr<Texture2D> ReadPixels() const;
    // Atomic replace; false and an error logged when the file cannot be written.
    bool writePng(const std::filesystem::path& path) const;

    // How many pictures have been drawn into the surface.
    uint64_t contentVersion() const override { return drawCount_; }

    // For drawing code: premultiplied ARGB words (alpha in the top byte), top row first,
    // width() words a row. Allocated, transparent, on first use; markDrawn() after a change.
    uint32_t* pixels();
    const uint32_t* pixelsIfAny() const { return pixels_.empty() ? nullptr : pixels_.data(); }
    void markDrawn() { ++drawCount_; }

    // The surface scene files share by name ("targetTexture": "LeftMfd"), created with
    // defaultSize on first use and freed when nothing holds it any more.
    static std::shared_ptr<RenderTexture> named(const std::string& name);
    static constexpr int defaultSize = 256;

    // The surface that stands for the screen: cameras without a target draw into it. Null (the
    // default, headless) means there is no screen and such cameras only count their draws. The
    // caller keeps the surface alive while it is set.
    static void setScreen(RenderTexture* screen);
    static RenderTexture* screen();

private:
    std::vector<uint32_t> pixels_;
    uint64_t drawCount_ = 0;
};

} // namespace engine
