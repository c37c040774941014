#pragma once
// The canvases' picture, drawn on the CPU, laid over what the 3-D renderer drew into the window's
// framebuffer: kept in a texture and blended (premultiplied alpha) over the views. The picture is
// looked at in bands of rows: only bands that changed since the last frame are uploaded. Each band
// is cut into cells of columns, and only cells that hold something are blended (a game's HUD
// leaves most of the screen clear), as rectangles merged across cells and bands, in one draw.
// Needs the window's context current for every call.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class RenderTexture;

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
    void markCells(int band, int first, int count);              // which cells of a band hold something
    void addRectangle(int left, int top, int right, int bottom); // in pixels, for the next draw

    static constexpr int kBand = 16; // rows: fine enough for a HUD's clear middle
    static constexpr int kCell = 64; // columns of a cell
    unsigned program_ = 0, vao_ = 0, buffer_ = 0, texture_ = 0;
    int width_ = 0, height_ = 0, cells_ = 0; // cells_: a band's cells
    std::vector<uint32_t> shadow_;           // what the texture holds
    std::vector<bool> cellUsed_;             // band by band: the cell holds a pixel that is not clear
    std::vector<float> rectangles_;          // the next draw's corners: x, y as fractions, top down
    int rowsUploaded_ = 0;
};

} // namespace engine
