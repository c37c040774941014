#pragma once
// Where each part of a soldier finds its cloth on a uniform's picture: one square picture a
// uniform, parts in rectangles of it. The meshes' texture coordinates and the pictures of the
// uniforms are made from this one table, so that a new uniform is only a new picture.

#include "chargen/mesh_builder.h"

namespace chargen {

constexpr int AtlasSize = 128; // pixels a side

// A rectangle of the atlas, inset by a pixel and a half so that filtering never reads a
// neighbour's cloth.
constexpr UvRect atlasRect(int x, int y, int width, int height) {
    const float inset = 1.5f / AtlasSize;
    return {static_cast<float>(x) / AtlasSize + inset, static_cast<float>(y) / AtlasSize + inset,
            static_cast<float>(x + width) / AtlasSize - inset,
            static_cast<float>(y + height) / AtlasSize - inset};
}

// In pixels from the picture's bottom left (texture coordinates run up).
namespace atlas {
constexpr UvRect Jacket = atlasRect(0, 64, 64, 64);
constexpr UvRect Trousers = atlasRect(64, 64, 64, 64);
constexpr UvRect Vest = atlasRect(0, 32, 32, 32);
constexpr UvRect Helmet = atlasRect(32, 32, 32, 32);
constexpr UvRect Webbing = atlasRect(0, 0, 32, 32); // pouches, straps, belt
constexpr UvRect Boots = atlasRect(32, 0, 16, 32);
constexpr UvRect Gloves = atlasRect(48, 0, 16, 32);
constexpr UvRect Face = atlasRect(64, 0, 64, 64); // the head: u round it (0.5 the nose), v up it

// The head's rings run from HeadBottom to HeadTop (model metres); the face is painted at
// these heights, in the head's texture v.
constexpr float HeadBottom = 1.555f, HeadTop = 1.86f;
constexpr float headV(float y) {
    return (y - HeadBottom) / (HeadTop - HeadBottom);
}
constexpr float EyeHeight = 1.715f, BrowHeight = 1.742f, MouthHeight = 1.645f;
} // namespace atlas

} // namespace chargen
