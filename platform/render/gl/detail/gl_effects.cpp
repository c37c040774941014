/*
 * Draws soft quads in one instanced call: draw copies a command's slice of the frame's quads into
 * an array of Copy, uploads it, and the vertex shader spreads each copy into six corners by
 * gl_VertexID. The program, vertex array and buffer are made on the first draw, which needs a
 * current GL context, as does the destructor. Blending, depth and culling stay as the caller set
 * them.
 */
#include "render/gl/detail/gl_effects.h"

#include "render/gl/gl_program.h"

#include <cstddef>

namespace engine::detail {

namespace {

// Six corners a copy; a copy is (position, size), colour, (normal, 1 for a decal).
const char* const effectVertexShader = R"(
layout(location = 0) in vec4 iPlace;
layout(location = 1) in vec4 iColor;
layout(location = 2) in vec4 iNormal;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    int corner = gl_VertexID % 6;
    vec2 c = vec2((corner == 1 || corner == 2 || corner == 4) ? 1.0 : -1.0,
                  (corner == 2 || corner == 4 || corner == 5) ? 1.0 : -1.0);
    vec3 across = uRight, along = uUp;
    if (iNormal.w > 0.5) {
        vec3 n = normalize(iNormal.xyz);
        across = normalize(cross(n, abs(n.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
        along = cross(n, across);
    }
    vec3 world = iPlace.xyz + (across * c.x + along * c.y) * (iPlace.w * 0.5);
    vCorner = c;
    vColor = iColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// r is 0 in the middle, 1 halfway along an edge and about 1.41 at a corner, so the square's
// corners vanish: full strength up to 0.35, half at 0.675, nothing from 1. All four channels fade
// together, so a premultiplied colour stays premultiplied.
const char* const effectFragmentShader = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragment;
void main() {
    float r = length(vCorner);
    fragment = vColor * (1.0 - smoothstep(0.35, 1.0, r));
}
)";

// Matches the shader's three vec4 inputs at offsets 0, 16 and 32; make's stride is this struct's
// 48 bytes, so all three must change together.
struct Copy {
    float place[4];
    float color[4];
    float normal[4];
};

} // namespace

GlEffects::~GlEffects() {
    glDeleteProgram(program_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
}

bool GlEffects::make(std::string& why) {
    // Set before the link, so a failed program is not built again at each draw; later draws return
    // false and leave why alone.
    tried_ = true;
    program_ = linkShaderProgram(effectVertexShader, effectFragmentShader, why);
    if (!program_) return false;
    viewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    right_ = glGetUniformLocation(program_, "uRight");
    up_ = glGetUniformLocation(program_, "uUp");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(Copy),
                              reinterpret_cast<void*>(i * 4 * sizeof(float)));
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    return true;
}

bool GlEffects::draw(const FrameList& list, const DrawCommand& command, std::string& why) {
    if (!tried_ && !make(why)) return false;
    if (!program_) return false;
    const std::vector<EffectQuad>& quads = list.quads(command.effect);
    std::vector<Copy> copies;
    copies.reserve(command.count);
    const float decal = command.effect == EffectKind::Decals ? 1.0f : 0.0f;
    for (uint32_t k = 0; k < command.count; ++k) {
        // The command's range must lie inside this effect's list: first 10 and count 3 read quads
        // 10, 11 and 12.
        const EffectQuad& q = quads[command.first + k];
        copies.push_back({{q.position.x, q.position.y, q.position.z, q.size},
                          {q.color.r, q.color.g, q.color.b, q.color.a},
                          {q.normal.x, q.normal.y, q.normal.z, decal}});
    }
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, list.view.viewProjection.m.data());
    const Vector3 r = list.view.right, u = list.view.up;
    glUniform3f(right_, r.x, r.y, r.z);
    // A flipped picture turns the view's up: the squares keep facing the camera either way.
    glUniform3f(up_, u.x, u.y, u.z);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // New storage at each draw lets the driver keep the old for draws still reading it. The
    // buffer's name stays, so the vertex array's pointers still hold.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(copies.size() * sizeof(Copy)), copies.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(copies.size()));
    glBindVertexArray(0);
    return true;
}

} // namespace engine::detail
