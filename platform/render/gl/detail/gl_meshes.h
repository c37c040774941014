#pragma once

// A mesh as the 3-D view keeps it on the graphics card. Internal to drawing: includes GL.

#include "render/assets/mesh.h"

#include "render/gl/gl_api.h"

#include <array>
#include <cstdint>

namespace engine::detail {

// What an instanced draw gives per copy of a mesh.
struct Instance {
    std::array<float, 16> model;
    std::array<float, 4> color;
    std::array<float, 9> normal;
    std::array<float, 2> uvScale;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    uint64_t revision = 0;
    uint64_t lastUse = 0;

    // `instances` is the buffer instanced draws fill before drawing.
    void upload(const Mesh& mesh, GLuint instances);
    void release();
};

} // namespace engine::detail
