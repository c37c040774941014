#pragma once

// A mesh as the 3-D view keeps it on the graphics card. Internal to drawing: includes GL.

#include "render/detail/frustum.h"
#include "render/detail/meshes.h"

#include <epoxy/gl.h>

#include <array>

namespace engine::detail {

// What instanced draws give per copy of a mesh.
struct Instance {
    std::array<float, 16> model;
    std::array<float, 4> color;
    std::array<float, 9> normal;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    Box bounds; // round every vertex, in the mesh's own space

    // `instances` is the buffer instanced draws fill before drawing.
    void upload(const MeshData& data, GLuint instances);
    void release();
};

} // namespace engine::detail
