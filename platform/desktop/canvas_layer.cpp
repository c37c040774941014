/*
 * Mirrors a CPU-drawn picture in a GL texture and draws it into framebuffer 0. draw() makes the GL
 * objects on first use, compares the picture band by band with shadow_, uploads the bands that
 * differ, then draws the whole picture opaque or blends the runs of bands marked in bandUsed_.
 * shadow_, bandUsed_ and the texture have to change together, because a band equal to its shadow
 * is skipped.
 */
#include "desktop/canvas_layer.h"

#include "render/render_texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace engine::desktop {

namespace {

// A strip of the screen between two rows (fractions of the height from the top), sampling the
// same rows of the picture.
const char* const kVertexShader = R"(#version 330 core
uniform vec2 uRows;
out vec2 vUv;
void main() {
    float x = float(gl_VertexID & 1);
    float row = (gl_VertexID & 2) == 0 ? uRows.x : uRows.y;
    vUv = vec2(x, row);
    gl_Position = vec4(x * 2.0 - 1.0, 1.0 - 2.0 * row, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragment;
void main() {
    fragment = texture(uPicture, vUv);
}
)";

// Returns 0 with the start of the compiler's log in `why`; the failed shader is already deleted,
// so the caller has nothing to free.
GLuint compile(GLenum kind, const char* source, std::string& why) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        why = std::string("the canvas layer's shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Looks at blocks of up to 256 words and stops at the first that is not clear: 600 words are
// compared as 256, 256 and 88.
bool anyPixel(const uint32_t* pixels, size_t count) {
    // Clear pixels are 0 words: runs of them compare as bytes.
    static const uint32_t zeros[256] = {};
    for (size_t i = 0; i < count; i += 256) {
        const size_t n = count - i < 256 ? count - i : 256;
        if (std::memcmp(pixels + i, zeros, n * 4) != 0) return true;
    }
    return false;
}

} // namespace

bool CanvasLayer::init(std::string& why) {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, why);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader, why);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // While attached, the shaders are only marked for deletion; they go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        why = "the canvas layer's shaders do not link";
        release();
        return false;
    }
    rowsUniform_ = glGetUniformLocation(program_, "uRows");
    glGenVertexArrays(1, &vao_);
    glGenTextures(1, &texture_);
    return true;
}

// Works on a half-made layer too, as handles still 0 are skipped. Zeroing the program makes the
// next draw() call init() again, and zeroing the size makes it allocate the new texture's storage.
void CanvasLayer::release() {
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (texture_) glDeleteTextures(1, &texture_);
    program_ = vao_ = texture_ = 0;
    width_ = height_ = 0;
}

// The vertex shader makes the four corners from gl_VertexID, so no vertex buffer is needed. Rows
// 16 to 48 of 64 become 0.25 and 0.75, which land at 0.5 and -0.5 in clip space.
void CanvasLayer::strip(int first, int count, int height) {
    glUniform2f(rowsUniform_, static_cast<float>(first) / static_cast<float>(height),
                static_cast<float>(first + count) / static_cast<float>(height));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

bool CanvasLayer::draw(const RenderTexture& picture, bool over, std::string& why) {
    if (!program_ && !init(why)) return false;
    const int w = picture.width(), h = picture.height();
    const size_t rowWords = static_cast<size_t>(w);
    const uint32_t* pixels = picture.pixelsIfAny();
    rowsUploaded_ = 0;
    // The texture and shadow_ stay as they were, so the next picture is still compared with what
    // the texture really holds.
    if (!pixels && over) return true; // nothing drawn over the views

    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rounded up so that a short last band counts: 100 rows make 7 bands, the last with 4 rows.
    const int bands = (h + kBand - 1) / kBand;
    if (w != width_ || h != height_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        // The viewport has the picture's size, so each texel falls on one pixel and needs no
        // filtering.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        width_ = w;
        height_ = h;
        shadow_.assign(rowWords * static_cast<size_t>(h), 1); // no picture matches: all uploaded
        bandUsed_.assign(static_cast<size_t>(bands), false);
    }
    // The rows in shadow_ are packed without gaps; an unpack row length left over from another
    // upload would skew them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Comparing with what the texture holds costs less than uploading it again.
    for (int band = 0; band < bands; ++band) {
        const int first = band * kBand, count = first + kBand <= h ? kBand : h - first;
        const size_t at = static_cast<size_t>(first) * rowWords,
                     words = static_cast<size_t>(count) * rowWords;
        uint32_t* kept = shadow_.data() + at;
        if (pixels ? std::memcmp(pixels + at, kept, words * 4) == 0 : !bandUsed_[size_t(band)]) continue;
        if (pixels)
            std::memcpy(kept, pixels + at, words * 4);
        else
            std::memset(kept, 0, words * 4);
        bandUsed_[static_cast<size_t>(band)] = anyPixel(kept, words);
        // ARGB words are B, G, R, A bytes in memory on the machines we build for.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, w, count, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, kept);
        rowsUploaded_ += count;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    // The strip's corners run clockwise, which GL's default culling would discard as a back face;
    // a leftover depth or scissor test could cut it as well.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    if (!over) {
        strip(0, h, h); // clear parts come out black
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // the picture is premultiplied
        // Neighbouring used bands share one draw call. With 100 rows and bands 0, 1 and 6 used,
        // the strips are rows 0 to 32 and 96 to 100, the last end cut from 112 to the height.
        for (int band = 0; band < bands;) {
            if (!bandUsed_[static_cast<size_t>(band)]) {
                ++band;
                continue;
            }
            int end = band;
            while (end < bands && bandUsed_[static_cast<size_t>(end)]) ++end;
            strip(band * kBand, std::min(end * kBand, h) - band * kBand, h);
            band = end;
        }
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    // Left bound, the texture would be in every later draw's state, and the next upload would
    // wait for those draws to finish.
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

} // namespace engine::desktop
