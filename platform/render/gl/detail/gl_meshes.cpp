/*
 * Puts a mesh's vertices and indices into GL buffers and records in a vertex array how to read
 * them together with a shared buffer of per-copy data. Locations 0 to 5 are the vertex's and 6 to
 * 14 the copy's, as the mesh vertex shader declares them. upload may be called again to refill the
 * same GL objects, and release gives them up.
 */
#include "render/gl/detail/gl_meshes.h"

#include <cstddef>
#include <cstdint>

namespace engine::detail {

void GpuMesh::upload(const Mesh& mesh, GLuint instances) {
    const MeshData& data = mesh.data();
    if (!vao) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ebo);
    }
    // Bound before the index buffer, because the vertex array records that binding; the vertex
    // buffer is recorded by each attribute pointer call instead.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    auto attribute = [&](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(MeshVertex, position));
    attribute(1, 3, offsetof(MeshVertex, normal));
    attribute(2, 2, offsetof(MeshVertex, uv));
    attribute(3, 4, offsetof(MeshVertex, color));
    if (mesh.skinned()) {
        glEnableVertexAttribArray(4);
        // The shader takes the joints as uvec4, so they need the integer call; the plain one would
        // turn them into floats.
        glVertexAttribIPointer(4, 4, GL_UNSIGNED_BYTE, stride,
                               reinterpret_cast<void*>(offsetof(MeshVertex, joints)));
        attribute(5, 4, offsetof(MeshVertex, weights));
    } else {
        // Static meshes stand on bone 0 with full weight; unskinned programs never read these.
        glDisableVertexAttribArray(4);
        glDisableVertexAttribArray(5);
        glVertexAttribI4ui(4, 0, 0, 0, 0);
        glVertexAttrib4f(5, 1, 0, 0, 0);
    }
    // From here on the attribute pointers read the shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    const GLsizei instanceStride = sizeof(Instance);
    auto perInstance = [&](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, instanceStride,
                              reinterpret_cast<void*>(offset));
        glVertexAttribDivisor(location, 1);
    };
    // A mat4 input takes four locations, one a column: column 2 is location 8, 32 bytes into
    // model.
    for (GLuint column = 0; column < 4; ++column)
        perInstance(6 + column, 4, offsetof(Instance, model) + column * 4 * sizeof(float));
    perInstance(10, 4, offsetof(Instance, color));
    for (GLuint column = 0; column < 3; ++column)
        perInstance(11 + column, 3, offsetof(Instance, normal) + column * 3 * sizeof(float));
    perInstance(14, 2, offsetof(Instance, uvScale));
    glBindVertexArray(0);
    count = static_cast<GLsizei>(data.indices.size());
    revision = mesh.revision();
}

// There is no destructor, so the owner must call this with the context current. Zeroing vao makes
// a second call harmless and a later upload start afresh.
void GpuMesh::release() {
    if (!vao) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
    vao = vbo = ebo = 0;
}

} // namespace engine::detail
