/*
 * Paints the sky behind a view as a grid of cells whose corners get a gradient and a glow round
 * the sun, with an optional variant that adds the sun's disc and drifting clouds per pixel. make
 * builds both programs and a noise picture of clouds, and must succeed before draw is called. draw
 * rebuilds the view's rays from the camera, picks a variant and draws without vertex buffers.
 * Depth and blend state are the caller's.
 */
#include "render/gl/detail/gl_sky.h"

#include "render/gl/gl_program.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::detail {

namespace {

// The grid over the view: small enough cells that the gradient's curve near the horizon stays
// smooth when it is made at their corners.
constexpr int skyGridColumns = 16, skyGridRows = 48;

// The corners come from gl_VertexID alone: with 16 by 48 cells, vertex 100 is corner 4 of cell 16,
// the first of the second row, and lands at (1/16, 2/48), or (-0.875, -0.917) in clip space. Each
// ray runs from the near plane to the far one. The square root makes the gradient steep at the
// horizon: at a height of 0.04 it is already a fifth sky. Depth is 1, the far plane, so over a
// depth buffer cleared to 1 the test must accept equal values.
const char* const skyVertexShader = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uSun;
uniform vec3 uSunColor;
uniform ivec2 uCells;
out vec3 vColor;
#ifdef CLOUDS
out vec3 vRay;
#endif
void main() {
    // Two triangles a cell, six corners, row by row.
    int cell = gl_VertexID / 6, corner = gl_VertexID % 6;
    int dx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
    int dy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    vec2 p = vec2(float(cell % uCells.x + dx) / float(uCells.x),
                  float(cell / uCells.x + dy) / float(uCells.y)) * 2.0 - 1.0;
    vec4 a = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec3 ray = normalize(b.xyz / b.w - a.xyz / a.w);
    float up = clamp(ray.y, 0.0, 1.0);
    // The glow round the sun, broad enough to be made at the corners.
    float towards = max(dot(ray, -uSun), 0.0);
    vColor = mix(uHorizon, uSky, sqrt(up)) + uSunColor * (0.22 * pow(towards, 8.0));
#ifdef CLOUDS
    vRay = ray;
#endif
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sun's disc, under two degrees in radius, is far smaller than a grid cell, so it is made per
// pixel. Cover moves the threshold on the cloud's alpha: at 0.5, alpha below 0.5 is clear sky and
// above 0.75 full cloud. The floor of 0.03 on up keeps the division finite at the horizon and
// below, where the second smoothstep has already faded the clouds to nothing.
const char* const skyFragmentShader = R"(
in vec3 vColor;
#ifdef CLOUDS
in vec3 vRay;
uniform sampler2D uClouds;
uniform vec3 uSun;
uniform vec3 uSunColor;
uniform vec3 uHorizon;
uniform float uCover;
uniform vec2 uDrift;
#endif
out vec4 fragment;
void main() {
#ifdef CLOUDS
    vec3 ray = normalize(vRay);
    float towards = max(dot(ray, -uSun), 0.0);
    vec3 colour = vColor + uSunColor * (3.0 * smoothstep(0.9994, 0.9997, towards));
    // Clouds on a plane overhead, thinning out towards the horizon.
    float up = max(ray.y, 0.03);
    vec2 uv = ray.xz / up * 0.07 + uDrift;
    vec4 cloud = texture(uClouds, uv);
    float amount = smoothstep(1.0 - uCover, 1.25 - uCover, cloud.a) * smoothstep(0.02, 0.2, ray.y);
    vec3 lit = mix(uHorizon * 0.8, vec3(1.0), cloud.r) * (0.85 + 0.25 * uSunColor);
    fragment = vec4(mix(colour, lit, amount * 0.92), 1.0);
#else
    fragment = vec4(vColor, 1.0);
#endif
}
)";

// A tileable picture of cloud: coverage in alpha (octaves of value noise), brightness in red
// (lighter where the cloud is thick). Made once, 128 texels a side.
std::vector<uint8_t> cloudPicture(int size) {
    // Gives the same value for the same grid point, from 0 up to but not including 1: the top 24
    // bits over 2^24, which a float holds exactly.
    auto hash = [](int x, int y) {
        uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return static_cast<float>(h >> 8) / 16777216.0f;
    };
    auto noise = [&](float u, float v, int cells) {
        const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
        const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
        const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        // The remainder makes the picture tile: in the last cell the right and lower neighbours
        // wrap to column or row 0, the values the next repeat starts with.
        auto at = [&](int dx, int dy) { return hash((ix + dx) % cells, (iy + dy) % cells); };
        const float a = at(0, 0) + (at(1, 0) - at(0, 0)) * sx, b = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
        return a + (b - a) * sy;
    };
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            float sum = 0, weight = 0, amplitude = 1;
            // Five octaves of 4 to 64 cells, each half as strong as the last. The weights add up
            // to 1.9375, and dividing by them brings the sum back to 0..1.
            for (int cells = 4; cells <= 64; cells *= 2) {
                sum += amplitude * noise(u, v, cells);
                weight += amplitude;
                amplitude *= 0.5f;
            }
            // Stretched round the middle: plain octaves rarely leave 0.3..0.7.
            const float c = std::clamp((sum / weight - 0.5f) * 2.4f + 0.5f, 0.0f, 1.0f);
            // Brightness starts to rise at a coverage of 0.45 and is full from about 0.78, so thin
            // edges keep a red of 140 and thick parts reach 255.
            const float thick = std::clamp((c - 0.45f) * 3.0f, 0.0f, 1.0f);
            uint8_t* px =
                &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            px[0] = static_cast<uint8_t>(std::lround((0.55f + 0.45f * thick) * 255));
            px[1] = px[2] = 0;
            px[3] = static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
        }
    return rgba;
}

} // namespace

GlSky::~GlSky() {
    glDeleteProgram(plain_.id);
    glDeleteProgram(clouded_.id);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &cloudTexture_);
}

bool GlSky::makeProgram(Program& p, bool clouds, std::string& why) {
    p.id = linkShaderProgram(skyVertexShader, skyFragmentShader, why, clouds ? "#define CLOUDS\n" : "");
    if (!p.id) return false;
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.inverseViewProjection = at("uInverseViewProjection");
    p.sky = at("uSky");
    p.horizon = at("uHorizon");
    p.cells = at("uCells");
    p.sun = at("uSun");
    p.sunColor = at("uSunColor");
    p.cover = at("uCover");
    p.drift = at("uDrift");
    glUseProgram(p.id);
    // draw binds the cloud picture to unit 0. The plain variant has no such sampler, so its
    // location is -1 and GL ignores the call.
    glUniform1i(at("uClouds"), 0);
    return true;
}

bool GlSky::make(std::string& why) {
    // Both variants must link, since draw may pick either from one frame to the next.
    if (!makeProgram(plain_, false, why) || !makeProgram(clouded_, true, why)) return false;
    glGenVertexArrays(1, &vao_);
    constexpr int side = 128;
    const std::vector<uint8_t> picture = cloudPicture(side);
    glGenTextures(1, &cloudTexture_);
    glBindTexture(GL_TEXTURE_2D, cloudTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Towards the horizon many texels fall on one pixel; without the smaller levels the clouds
    // there would shimmer.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return true;
}

void GlSky::draw(const FrameList& list, bool clouds, float time) {
    const RenderView& v = list.view;
    // The view's rays: the inverse of the projection-view through the camera's axes.
    const Matrix4x4 inverseView = Matrix4x4::fromAxes(v.right, v.up, v.forward, v.position);
    const Matrix4x4& projection = v.projection;
    // Inverts the projection by hand from its few used entries. It relies on a centred perspective
    // projection whose w is the view depth: depth comes straight back from w, and the new w is (z
    // - p22 × w) / p23, the two entries of the last row.
    Matrix4x4 inverseProjection;
    inverseProjection.m.fill(0);
    inverseProjection.at(0, 0) = 1.0f / projection.at(0, 0);
    inverseProjection.at(1, 1) = 1.0f / projection.at(1, 1);
    inverseProjection.at(2, 3) = 1;
    inverseProjection.at(3, 2) = 1.0f / projection.at(2, 3);
    inverseProjection.at(3, 3) = -projection.at(2, 2) / projection.at(2, 3);
    // Applied right to left: clip space to view space, then to the world.
    const Matrix4x4 inverse = inverseView * inverseProjection;
    const Lighting& l = list.lighting;
    const bool cloudy = clouds && l.clouds > 0;
    const Program& p = cloudy ? clouded_ : plain_;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.inverseViewProjection, 1, GL_FALSE, inverse.m.data());
    glUniform3f(p.sky, l.sky.r, l.sky.g, l.sky.b);
    glUniform3f(p.horizon, l.horizon.r, l.horizon.g, l.horizon.b);
    // The shaders raise dot products with this to a power and test them against 0.9994, which only
    // works for a unit vector.
    const Vector3 sun = l.sunDirection.normalized();
    glUniform3f(p.sun, sun.x, sun.y, sun.z);
    glUniform3f(p.sunColor, l.sunColor.r, l.sunColor.g, l.sunColor.b);
    glUniform2i(p.cells, skyGridColumns, skyGridRows);
    if (cloudy) {
        glUniform1f(p.cover, std::clamp(l.clouds, 0.0f, 1.0f));
        // A breeze of a hundredth of the picture a second.
        glUniform2f(p.drift, std::fmod(time * 0.004f, 1.0f), std::fmod(time * 0.0015f, 1.0f));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cloudTexture_);
    }
    // No attributes are set on it, but a core profile refuses to draw without a vertex array
    // bound.
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, skyGridColumns * skyGridRows * 6);
    glBindVertexArray(0);
}

} // namespace engine::detail
