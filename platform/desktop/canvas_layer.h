#pragma once
// The canvases' picture, drawn on the CPU, laid over what the 3-D renderer drew into the window's
// framebuffer: kept in a texture and blended (premultiplied alpha) over the views. The picture is
// looked at in bands of rows: only bands that changed since the last frame are uploaded, and
// only bands that hold something are blended (a game's HUD leaves most of the screen clear).
// Needs the window's context current for every call.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class RenderTexture;
}

namespace engine::desktop {

class CanvasLayer {
public:
    CanvasLayer() = default;
    CanvasLayer(const CanvasLayer&) = delete;
    CanvasLayer& operator=(const CanvasLayer&) = delete;

    // The picture (its size the framebuffer's, row 0 at the top) into framebuffer 0: over what
    // is there, or, with `over` false, in place of it (as over black, without reading it).
    // False, with `why`, when the shaders cannot be made.
    bool draw(const RenderTexture& picture, bool over, std::string& why);
    // Frees the GL objects; the context must be current.
    void release();

    // Rows uploaded by the last draw(), for the benchmarks and tests.
    int rowsUploaded() const { return rowsUploaded_; }

private:
    bool init(std::string& why);
    void strip(int first, int count, int height); // draws rows [first, first + count)

    static constexpr int kBand = 16; // rows: few strips to draw, fine enough for a HUD's clear middle
    unsigned program_ = 0, vao_ = 0, texture_ = 0;
    int rowsUniform_ = -1;
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> shadow_; // what the texture holds
    std::vector<bool> bandUsed_;   // each band holds a pixel that is not clear
    int rowsUploaded_ = 0;
};

} // namespace engine::desktop
