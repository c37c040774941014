/*
 * Copies a mesh into OpenGL buffers and records in a vertex array how they are read, so that a
 * draw has to bind nothing but that array. Locations 0 to 3 come from the mesh's own vertices and
 * 4 to 11 from a shared instance buffer, matching the mesh vertex shader. Uploading again refills
 * the same buffers, and releasing returns the object to its unmade state. A context must be
 * current for both.
 */
#include "render/gl/detail/gl_meshes.h"

#include <cstddef>
#include <cstdint>

namespace engine::detail {

void GpuMesh::upload(const MeshData& data, GLuint instances) {
    if (!vao) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ebo);
    }
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it must be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    // Each attribute pointer captures the buffer bound at the time of the call: from here on they
    // read the instance buffer, while 0 to 3 keep the vertices.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    const GLsizei instanceStride = sizeof(Instance);
    auto perInstance = [&](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, instanceStride,
                              reinterpret_cast<void*>(offset));
        glVertexAttribDivisor(location, 1);
    };
    // A mat4 takes four locations, one a column: column 2 is location 6, 32 bytes into the model.
    for (GLuint column = 0; column < 4; ++column)
        perInstance(4 + column, 4, offsetof(Instance, model) + column * 4 * sizeof(float));
    perInstance(8, 4, offsetof(Instance, color));
    for (GLuint column = 0; column < 3; ++column)
        perInstance(9 + column, 3, offsetof(Instance, normal) + column * 3 * sizeof(float));
    glBindVertexArray(0);
    count = static_cast<GLsizei>(data.indices.size());
    // Starting from the first vertex keeps the origin out of the box unless the mesh reaches it; a
    // mesh without vertices gets a box at the origin.
    Vector3 low = data.vertices.empty() ? Vector3{} : data.vertices[0].position, high = low;
    for (const Vertex& v : data.vertices) {
        low = Vector3::Min(low, v.position);
        high = Vector3::Max(high, v.position);
    }
    bounds = Box::around(low, high);
}

void GpuMesh::release() {
    if (!vao) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
    vao = vbo = ebo = 0;
}

} // namespace engine::detail
