#include "render/gl/detail/gl_shaders.h"

#include "render/gl/gl_program.h"

namespace engine::detail {

// Lit per vertex and fogged per vertex: the surfaces are flat or gently curved, and a software
// renderer spends its time per pixel. Without a picture the whole colour is made per vertex and
// the pixels only take it (the variant without TEXTURED); with one, the picture is multiplied in
// per pixel before the light and fog.
const char* const meshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;   // 4..7, per instance
layout(location = 8) in vec4 iColor;
layout(location = 9) in mat3 iNormal;  // 9..11
uniform int uInstanced;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uNormalMatrix;
uniform vec4 uColor;
uniform vec2 uTextureScale;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uFog;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
out vec3 vLight;
out float vFog;
#endif
void main() {
    bool instanced = uInstanced == 1;
    vec4 world = (instanced ? iModel : uModel) * vec4(aPosition, 1.0);
    vec3 n = normalize((instanced ? iNormal : mat3(uNormalMatrix)) * aNormal);
    vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
    float fog = uFog == 1 ? clamp((length(world.xyz - uCameraPosition) - uFogRange.x) /
                                  max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0) : 0.0;
    vec4 base = aColor * (instanced ? iColor : uColor);
#ifdef TEXTURED
    vUv = aUv * uTextureScale;
    vLight = light;
    vFog = fog;
    vColor = base;
#else
    vColor = vec4(mix(base.rgb * light, uFogColor, fog) * base.a, base.a); // premultiplied
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const meshFragmentShader = R"(
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
in vec3 vLight;
in float vFog;
uniform sampler2D uTexture;
uniform int uFlipV;
uniform vec3 uFogColor;
#endif
out vec4 fragment;
void main() {
#ifdef TEXTURED
    vec4 base = vColor * texture(uTexture, uFlipV == 1 ? vec2(vUv.x, 1.0 - vUv.y) : vUv);
    fragment = vec4(mix(base.rgb * vLight, uFogColor, vFog) * base.a, base.a);
#else
    fragment = vColor;
#endif
}
)";

// The sky behind everything, drawn after the opaque meshes so that only uncovered pixels are
// shaded: a grid over the whole view at the far plane, its colour made at each corner from the
// corner's view ray (the pixels between only take it). The cells are small enough that the
// gradient's curve near the horizon stays smooth.
const char* const skyVertexShader = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform ivec2 uCells;
out vec3 vColor;
void main() {
    // Two triangles a cell, six corners, row by row.
    int cell = gl_VertexID / 6, corner = gl_VertexID % 6;
    int dx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
    int dy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    vec2 p = vec2(float(cell % uCells.x + dx) / float(uCells.x),
                  float(cell / uCells.x + dy) / float(uCells.y)) * 2.0 - 1.0;
    vec4 a = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(p, 1.0, 1.0);
    float up = clamp(normalize(b.xyz / b.w - a.xyz / a.w).y, 0.0, 1.0);
    vColor = mix(uHorizon, uSky, sqrt(up));
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const skyFragmentShader = R"(#version 330 core
in vec3 vColor;
out vec4 fragment;
void main() {
    fragment = vec4(vColor, 1.0);
}
)";

bool MeshProgram::make(bool textured, std::string& why) {
    const std::string head = std::string("#version 330 core\n") + (textured ? "#define TEXTURED\n" : "");
    id = linkShaderProgram((head + meshVertexShader).c_str(), (head + meshFragmentShader).c_str(), why);
    if (!id) return false;
    auto at = [this](const char* name) { return glGetUniformLocation(id, name); };
    instanced = at("uInstanced");
    model = at("uModel");
    viewProjection = at("uViewProjection");
    normalMatrix = at("uNormalMatrix");
    textureScale = at("uTextureScale");
    color = at("uColor");
    texture = at("uTexture");
    flipV = at("uFlipV");
    lightDirection = at("uLightDirection");
    lightColor = at("uLightColor");
    ambient = at("uAmbient");
    cameraPosition = at("uCameraPosition");
    fogColor = at("uFogColor");
    fogRange = at("uFogRange");
    fog = at("uFog");
    return true;
}

} // namespace engine::detail
