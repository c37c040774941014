/*
 * Uploads pictures and render surfaces to GL and hands back their ids, with one entry per texture
 * serial. bind compares an entry's content version and size limit with the current ones and
 * uploads again only on a difference. It also stamps the entry with the draw number, which
 * forgetUnused measures age against. The context that owns the textures must be current for this,
 * the destructor included.
 */
#include "render/gl/detail/gl_textures.h"

#include "render/gl/gl_profile.h"
#include "render/render_texture.h"
#include "render/texture.h"

#include <algorithm>
#include <vector>

namespace engine::detail {

namespace {

// Halves an RGBA picture by averaging 2 × 2 pixels (odd sides drop their last row or column).
std::vector<uint8_t> halved(const uint8_t* pixels, int& width, int& height) {
    // A side never falls below 1: 5 × 1 becomes 2 × 1, the fifth column dropped and the single row
    // sampled twice through the clamp below.
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const int sx = std::min(x * 2 + dx, width - 1), sy = std::min(y * 2 + dy, height - 1);
                        sum += pixels[(static_cast<size_t>(sy) * static_cast<size_t>(width) +
                                       static_cast<size_t>(sx)) *
                                          4 +
                                      static_cast<size_t>(c)];
                    }
                // Adding 2 rounds to nearest: samples 1, 2, 2, 2 sum to 7 and give 9 / 4 = 2, not
                // 1.
                out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 +
                    static_cast<size_t>(c)] = static_cast<uint8_t>((sum + 2) / 4);
            }
    width = w;
    height = h;
    return out;
}

} // namespace

GlTextures::~GlTextures() {
    for (auto& [key, t] : entries_) glDeleteTextures(1, &t.id);
}

// A new limit reaches each texture at its next bind, which uploads it again.
void GlTextures::setMaxSide(int side) {
    maxSide_ = side;
}

void GlTextures::setTrilinear(bool on) {
    trilinear_ = on;
}

GLuint GlTextures::bind(const Texture& source, uint64_t drawNumber) {
    Entry& t = entries_[source.serial()];
    t.lastUse = drawNumber;
    const bool point = source.filterMode == FilterMode::Point;
    const bool mipmapped = !point;
    // Pictures on meshes by file (Bilinear) keep their blend between levels; materials' pictures
    // (Trilinear) blend only where the tier affords it.
    const bool between = source.filterMode == FilterMode::Bilinear || trilinear_;
    // Point pictures get no mipmaps, and with a mipmap filter a texture holding level 0 alone
    // would be incomplete.
    const GLint minFilter =
        point ? GL_NEAREST : (between ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    // A change of blending alone sets the filter and leaves the pixels. This path can return
    // without binding the texture, so callers bind the id themselves.
    if (t.id && t.version == source.contentVersion() && t.maxSide == maxSide_) {
        if (t.trilinear != between) {
            glBindTexture(GL_TEXTURE_2D, t.id);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
            t.trilinear = between;
        }
        return t.id;
    }
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    t.trilinear = between;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (auto* surface = dynamic_cast<const RenderTexture*>(&source)) {
        const uint32_t* pixels = surface->pixelsIfAny();
        std::vector<uint32_t> blank;
        // A surface without pixels yet uploads as opaque black, alpha being the top byte.
        if (!pixels) {
            blank.assign(static_cast<size_t>(source.width()) * static_cast<size_t>(source.height()),
                         0xFF000000u);
            pixels = blank.data();
        }
        glprofile::texImageBgraExact(source.width(), source.height(), pixels);
    } else {
        const auto& picture = static_cast<const Texture2D&>(source);
        const auto& words = picture.GetPixels32();
        const auto* bytes = reinterpret_cast<const uint8_t*>(words.data());
        int w = source.width(), h = source.height();
        std::vector<uint8_t> smaller;
        // With a limit of 512, 2048 × 1024 becomes 1024 × 512, then 512 × 256. halved has read the
        // old buffer before the assignment replaces it, so bytes may point into smaller.
        while (maxSide_ > 0 && (w > maxSide_ || h > maxSide_)) {
            smaller = halved(bytes, w, h);
            bytes = smaller.data();
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
    }
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    t.version = source.contentVersion();
    t.maxSide = maxSide_;
    return t.id;
}

void GlTextures::forgetUnused(uint64_t drawNumber, uint64_t keep) {
    // With keep at 600, a texture last bound in draw 40 survives a sweep at draw 640 and goes at
    // the next one.
    for (auto it = entries_.begin(); it != entries_.end();)
        if (drawNumber - it->second.lastUse > keep) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
}

} // namespace engine::detail
