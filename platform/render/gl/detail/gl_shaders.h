#pragma once

// The 3-D view's shader sources and its mesh programs. Internal to drawing: includes GL.
// Every source is written in the common subset of GLSL 330 core and GLSL ES 300; the program
// builder puts the GL profile's version line and precisions first (render/gl/gl_profile.h).

#include "render/gl/gl_api.h"

#include <cstdint>
#include <string>

namespace engine::detail {

// The most bones one uniform block holds: the palettes of every copy in one instanced draw.
constexpr int paletteBones = 256;

// Which variant of the mesh program: the features a draw needs, as bits.
enum ProgramFeature : uint32_t {
    Textured = 1,    // an albedo picture by the mesh's coordinates
    WorldMapped = 2, // an albedo picture tiled in world space
    TerrainBlend = 4,
    Skinned = 8,
    Shadowed = 16,  // receives the sun's shadow
    DepthOnly = 32, // the shadow pass
};

// One mesh program and where its uniforms are.
struct MeshProgram {
    GLuint id = 0;
    uint32_t features = 0;
    GLint viewProjection, cameraPosition, lightDirection, lightColor, ambient, fogColor, fogRange, fog,
        texture, blendTexture, flipV, tileSize, terrainHeight, terrainBlend, boneCount, shadowMatrix,
        shadowMap;

    bool make(uint32_t features, std::string& why);
};

} // namespace engine::detail
