/*
 * Copies a CPU-drawn picture into a texture band by band and draws it into the window's
 * framebuffer as textured rectangles. A draw first makes the GL objects if there are none, then
 * compares each band with a CPU copy of the texture, uploads the bands that differ and records
 * which of their cells hold pixels. Those records outlive the frame, so an unchanged band still
 * yields its rectangles without being scanned again. The CPU copy, the cell records and the
 * texture must therefore change together, and a new picture size resets all three.
 */
#include "render/gl/canvas_layer.h"

#include "render/gl/gl_api.h"
#include "render/gl/gl_profile.h"
#include "render/gl/gl_program.h"
#include "render/render_texture.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// A corner of a rectangle of the screen (fractions of its width and height from the top left),
// sampling the same place of the picture.
const char* const kVertexShader = R"(
layout(location = 0) in vec2 aCorner;
out vec2 vUv;
void main() {
    vUv = aCorner;
    gl_Position = vec4(aCorner.x * 2.0 - 1.0, 1.0 - 2.0 * aCorner.y, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragment;
void main() {
    fragment = BGRA_TEXEL(texture(uPicture, vUv));
}
)";

bool anyPixel(const uint32_t* pixels, size_t count) {
    // Clear pixels are 0 words: runs of them compare as bytes.
    static const uint32_t zeros[256] = {};
    // Works in chunks of up to 256 words, the length of the zero table: 300 pixels compare as 256
    // and then 44. An empty range counts as clear.
    for (size_t i = 0; i < count; i += 256) {
        const size_t n = count - i < 256 ? count - i : 256;
        if (std::memcmp(pixels + i, zeros, n * 4) != 0) return true;
    }
    return false;
}

} // namespace

// draw() takes a nonzero program_ to mean that everything here exists. On failure release() leaves
// it 0, so the next draw tries again.
bool CanvasLayer::init(std::string& why) {
    program_ = linkShaderProgram(kVertexShader, kFragmentShader, why);
    if (!program_) {
        why = "the canvas layer: " + why;
        release();
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    // The vertex array remembers buffer_ as the source of attribute 0, so draw() can refill the
    // buffer without describing the layout again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    glGenTextures(1, &texture_);
    return true;
}

// Zeroing the names makes a second call harmless and lets draw() build everything anew. Zeroing
// the size makes that draw allocate texture storage and refill the CPU copy.
void CanvasLayer::release() {
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    program_ = vao_ = buffer_ = texture_ = 0;
    width_ = height_ = 0;
}

// Reads shadow_, not the picture, so the band must be copied there first. A cell's scan stops at
// its first row with a nonzero pixel.
void CanvasLayer::markCells(int band, int first, int count) {
    for (int cell = 0; cell < cells_; ++cell) {
        // The last cell may be narrower: at width 1366 there are 22 cells, and the last starts at
        // column 1344 and has 22 columns.
        const int left = cell * kCell, columns = std::min(kCell, width_ - left);
        bool used = false;
        for (int row = first; row < first + count && !used; ++row)
            used = anyPixel(shadow_.data() + static_cast<size_t>(row) * static_cast<size_t>(width_) +
                                static_cast<size_t>(left),
                            static_cast<size_t>(columns));
        cellUsed_[static_cast<size_t>(band * cells_ + cell)] = used;
    }
}

void CanvasLayer::addRectangle(int left, int top, int right, int bottom) {
    const float l = static_cast<float>(left) / static_cast<float>(width_),
                r = static_cast<float>(right) / static_cast<float>(width_),
                t = static_cast<float>(top) / static_cast<float>(height_),
                b = static_cast<float>(bottom) / static_cast<float>(height_);
    // Two triangles, six corners of two floats each. They wind alike, and draw() turns culling off
    // anyway.
    rectangles_.insert(rectangles_.end(), {l, t, r, t, l, b, r, t, r, b, l, b});
}

bool CanvasLayer::draw(const RenderTexture& picture, bool over, std::string& why) {
    if (!program_ && !init(why)) return false;
    const int w = picture.width(), h = picture.height();
    const size_t rowWords = static_cast<size_t>(w);
    const uint32_t* pixels = picture.pixelsIfAny();
    rowsUploaded_ = 0;
    // Leaves before the texture or its CPU copy is touched, so the two still agree when a picture
    // comes back.
    if (!pixels && over) return true; // nothing drawn over the views

    glBindTexture(GL_TEXTURE_2D, texture_);
    const int bands = (h + kBand - 1) / kBand;
    if (w != width_ || h != height_) {
        glprofile::texImageBgra(w, h, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        width_ = w;
        height_ = h;
        cells_ = (w + kCell - 1) / kCell;
        shadow_.assign(rowWords * static_cast<size_t>(h), 1); // no picture matches: all uploaded
        cellUsed_.assign(static_cast<size_t>(bands * cells_), true);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Comparing with what the texture holds costs less than uploading it again.
    for (int band = 0; band < bands; ++band) {
        // The last band takes the rows left over: at height 1080 there are 68 bands, and the last
        // starts at row 1072 with 8 rows.
        const int first = band * kBand, count = first + kBand <= h ? kBand : h - first;
        const size_t at = static_cast<size_t>(first) * rowWords,
                     words = static_cast<size_t>(count) * rowWords;
        uint32_t* kept = shadow_.data() + at;
        const auto used = cellUsed_.begin() + band * cells_;
        // Without pixels the picture counts as all clear, so a band with no used cell already
        // holds zeros and is skipped; others are zeroed and uploaded once.
        if (pixels ? std::memcmp(pixels + at, kept, words * 4) == 0
                   : std::find(used, used + cells_, true) == used + cells_)
            continue;
        if (pixels)
            std::memcpy(kept, pixels + at, words * 4);
        else
            std::memset(kept, 0, words * 4);
        markCells(band, first, count);
        glprofile::texSubImageBgra(0, first, w, count, kept);
        rowsUploaded_ += count;
    }

    // The framebuffer, viewport and program set here stay set on return, and depth test, culling,
    // scissor and blending stay off.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    rectangles_.clear();
    if (!over) {
        addRectangle(0, 0, w, h); // clear parts come out black
    } else {
        // Runs of used cells a band, each grown down while the bands below have the same run.
        struct Run {
            int first, end, top;
        };
        std::vector<Run> open, next;
        // One step past the last band finds no runs, which closes every rectangle still open.
        for (int band = 0; band <= bands; ++band) {
            next.clear();
            for (int cell = 0; band < bands && cell < cells_;) {
                if (!cellUsed_[static_cast<size_t>(band * cells_ + cell)]) {
                    ++cell;
                    continue;
                }
                int end = cell;
                while (end < cells_ && cellUsed_[static_cast<size_t>(band * cells_ + end)]) ++end;
                next.push_back({cell, end, band});
                cell = end;
            }
            // Only a run with the same first and end cell continues a rectangle, by handing its
            // top down. Cells 2 to 4 used in bands 0 and 1 but not in band 2 give one rectangle,
            // columns 128 to 320 and rows 0 to 32.
            for (const Run& run : open) {
                auto same = std::find_if(next.begin(), next.end(), [&](const Run& r) {
                    return r.first == run.first && r.end == run.end;
                });
                if (same != next.end())
                    same->top = run.top;
                else
                    addRectangle(run.first * kCell, run.top * kBand, std::min(run.end * kCell, w),
                                 std::min(band * kBand, h));
            }
            open.swap(next);
        }
    }
    if (!rectangles_.empty()) {
        // The array buffer binding is not part of the vertex array, so it has to be bound again
        // before the upload.
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(rectangles_.size() * sizeof(float)),
                     rectangles_.data(), GL_STREAM_DRAW);
        if (over) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // the picture is premultiplied
        }
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(rectangles_.size() / 2));
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    // Left bound, the texture would be in every later draw's state, and the next upload would
    // wait for those draws to finish.
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

} // namespace engine
