#pragma once

// Textures as the 3-D view keeps them on the graphics card, uploaded again when their pixels
// change. Internal to drawing: includes GL.

#include "render/gl/gl_api.h"

#include <cstdint>
#include <unordered_map>

namespace engine {
class Texture;
}

namespace engine::detail {

class GlTextures {
public:
    ~GlTextures();
    // The texture's id, uploaded (with its mipmaps) if its pixels changed since.
    GLuint bind(const Texture& source, uint64_t drawNumber);
    // Forgets textures not drawn for `keep` draws (their owners are likely gone).
    void forgetUnused(uint64_t drawNumber, uint64_t keep);
    // Pictures larger than this a side are uploaded halved until they fit (the quality tier's
    // texture size); 0: as they are.
    void setMaxSide(int side);
    // Whether pictures that ask for it are filtered between mipmap levels; else the nearest
    // level (a software renderer pays twice for the blend).
    void setTrilinear(bool on);

private:
    struct Entry {
        GLuint id = 0;
        uint64_t version = ~0ull;
        int maxSide = 0;
        bool trilinear = true;
        uint64_t lastUse = 0;
    };
    std::unordered_map<uint64_t, Entry> entries_;
    int maxSide_ = 0;
    bool trilinear_ = true;
};

} // namespace engine::detail
