/*
 * Holds the mesh shaders, one vertex and one fragment source with every variant behind #ifdefs,
 * and builds a chosen variant. MeshProgram::make turns feature bits into defines, links both
 * sources with them, looks up the uniforms and fixes the texture units. The vertex shader's input
 * locations must agree with those GpuMesh::upload sets, and each varying must be declared under
 * the same conditions in both sources.
 */
#include "render/gl/detail/gl_shaders.h"

#include "render/gl/gl_program.h"

namespace engine::detail {

namespace {

// Lit per vertex and fogged per vertex: the surfaces are flat or gently curved, and a software
// renderer spends its time per pixel. Without a picture or a shadow the whole colour is made per
// vertex and the pixels only take it; otherwise the vertex hands on the ambient and the sun's
// light apart, and the pixel multiplies in the picture and the shadow before the fog.
// Every draw is instanced (one copy or many); skinned copies find their palette in the block at
// gl_InstanceID times the mesh's bone count.
const char* const meshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in uvec4 aJoints;
layout(location = 5) in vec4 aWeights;
layout(location = 6) in mat4 iModel;   // 6..9, per copy
layout(location = 10) in vec4 iColor;
layout(location = 11) in mat3 iNormal;  // 11..13
layout(location = 14) in vec2 iUvScale;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uFog;
uniform float uTileSize;
uniform vec2 uTerrainHeight;
uniform vec4 uTerrainBlend;
uniform mat4 uShadowMatrix;
#ifdef SKINNED
uniform int uBoneCount;
layout(std140) uniform Bones {
    mat4 uBones[PALETTE_BONES];
};
#endif
#ifndef DEPTH_ONLY
out vec4 vColor;
#endif
#ifdef PER_PIXEL
out vec3 vFogAdd;
#endif
#ifdef SHADOWED
out vec3 vSun;
#endif
#if defined(TEXTURED) || defined(WORLD_MAPPED) || defined(TERRAIN)
uniform int uFlipV;
out vec2 vUv;
#endif
#ifdef TERRAIN
out float vBlend;
#endif
#ifdef SHADOWED
out vec3 vShadow;
#endif
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 normal = aNormal;
#ifdef SKINNED
    int first = gl_InstanceID * uBoneCount;
    mat4 skin = uBones[first + int(aJoints.x)] * aWeights.x + uBones[first + int(aJoints.y)] * aWeights.y +
                uBones[first + int(aJoints.z)] * aWeights.z + uBones[first + int(aJoints.w)] * aWeights.w;
    local = skin * local;
    // By the palette's cofactors (the inverse transpose times its determinant), so that a palette
    // scaled unevenly (a first-person gun's own field of view) shades as the shape it draws.
    mat3 m = mat3(skin);
    normal = cross(m[1], m[2]) * normal.x + cross(m[2], m[0]) * normal.y + cross(m[0], m[1]) * normal.z;
#endif
    vec4 world = iModel * local;
    gl_Position = uViewProjection * world;
#ifndef DEPTH_ONLY
    vec3 n = normalize(iNormal * normal);
    vec3 sun = uLightColor * max(dot(n, -uLightDirection), 0.0);
    float fog = uFog == 1 ? clamp((length(world.xyz - uCameraPosition) - uFogRange.x) /
                                  max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0) : 0.0;
    vec4 base = aColor * iColor;
#ifdef PER_PIXEL
    // What the pixel multiplies its picture by, and adds: the light, the fog, the alpha all
    // folded in here (colour × (ambient + sun) × (1 − fog) + fog colour × fog, premultiplied).
    float keep = (1.0 - fog) * base.a;
#ifdef SHADOWED
    vColor = vec4(base.rgb * uAmbient * keep, base.a);
    vSun = base.rgb * sun * keep;
#else
    vColor = vec4(base.rgb * (uAmbient + sun) * keep, base.a);
#endif
    vFogAdd = uFogColor * fog * base.a;
#else
    vColor = vec4(mix(base.rgb * (uAmbient + sun), uFogColor, fog) * base.a, base.a); // premultiplied
#endif
#if defined(TEXTURED)
    vUv = aUv * iUvScale;
    // Surfaces keep their top row first; pictures their bottom row.
    if (uFlipV == 1) vUv.y = 1.0 - vUv.y;
#elif defined(WORLD_MAPPED) || defined(TERRAIN)
    // Laid from the side the surface faces most, one repeat every uTileSize metres.
    vec3 a = abs(n);
    vec2 plane = a.y >= a.x && a.y >= a.z ? world.xz : (a.x >= a.z ? world.zy : world.xy);
    vUv = plane / uTileSize;
#endif
#ifdef TERRAIN
    float height = (world.y - uTerrainHeight.x) / max(uTerrainHeight.y, 0.001);
    vBlend = max(smoothstep(uTerrainBlend.x, uTerrainBlend.y, height),
                 smoothstep(uTerrainBlend.z, uTerrainBlend.w, 1.0 - n.y));
#endif
#ifdef SHADOWED
    vec4 s = uShadowMatrix * world;
    vShadow = s.xyz / s.w * 0.5 + 0.5;
#endif
#endif
}
)";

// The vertex shader has already folded light, fog and alpha together, so one multiply and one add
// finish a pixel. With base 0.8, light 0.5, fog 0.25 of colour 0.6, alpha 1 and a picture of 0.5:
// vColor is 0.8 × 0.5 × 0.75 = 0.3, vFogAdd is 0.15, and the result is 0.5 × 0.3 + 0.15 = 0.3, the
// same as fogging the lit 0.2 by a quarter. The picture's own alpha is multiplied in here, so its
// texels must not be premultiplied.
const char* const meshFragmentShader = R"(
#ifndef DEPTH_ONLY
in vec4 vColor;
#endif
#ifdef PER_PIXEL
in vec3 vFogAdd;
#endif
#ifdef SHADOWED
in vec3 vSun;
#endif
#if defined(TEXTURED) || defined(WORLD_MAPPED) || defined(TERRAIN)
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef TERRAIN
in float vBlend;
uniform sampler2D uBlendTexture;
#endif
#ifdef SHADOWED
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
out vec4 fragment;
void main() {
#ifdef DEPTH_ONLY
    fragment = vec4(1.0);
#elif defined(PER_PIXEL)
#if defined(TEXTURED) || defined(WORLD_MAPPED)
    vec4 picture = texture(uTexture, vUv);
#elif defined(TERRAIN)
    vec4 picture = mix(texture(uTexture, vUv), texture(uBlendTexture, vUv * 0.6), vBlend);
#else
    vec4 picture = vec4(1.0);
#endif
#ifdef SHADOWED
    // Beyond the map's far side nothing is in shadow; past its edges the edge's (clear) texels are
    // read. No branch: a software renderer runs both sides of one.
    vec3 at = vec3(vShadow.xy, min(vShadow.z, 1.0));
    // One tap, filtered by the card between the four nearest texels' comparisons.
    float lit = texture(uShadowMap, at);
    vec3 light = vColor.rgb + vSun * lit;
#else
    vec3 light = vColor.rgb;
#endif
    fragment = vec4((picture.rgb * light + vFogAdd) * picture.a, vColor.a * picture.a);
#else
    fragment = vColor;
#endif
}
)";

} // namespace

// Needs a current context and leaves the new program in use. The uniform locations are filled in
// only after a successful link, so they may be used only once this has returned true.
bool MeshProgram::make(uint32_t wanted, std::string& why) {
    features = wanted;
    // Puts the C++ constant into the shader, so the two cannot drift apart. 256 matrices of 64
    // bytes make 16384 bytes, the smallest block limit GL guarantees. Copies times bones must stay
    // within it: with 40 bones a draw holds 6 copies, the last starting at matrix 200.
    std::string head = "#define PALETTE_BONES " + std::to_string(paletteBones) + "\n";
    // Depth alone needs no colour, picture or shadow, so those bits are ignored here even when
    // set; features still keeps them as asked.
    if (features & DepthOnly) {
        head += "#define DEPTH_ONLY\n";
    } else {
        // Textured comes first in both sources: set along with WorldMapped or TerrainBlend, it
        // makes the mesh's own coordinates and the single picture win.
        if (features & Textured) head += "#define TEXTURED\n";
        if (features & WorldMapped) head += "#define WORLD_MAPPED\n";
        if (features & TerrainBlend) head += "#define TERRAIN\n";
        if (features & Shadowed) head += "#define SHADOWED\n";
        // Not a feature of its own but derived: as soon as a picture or a shadow varies inside a
        // triangle, the colour must be finished per pixel. Textured | Skinned | Shadowed, which is
        // 25, gives TEXTURED, SHADOWED, PER_PIXEL and SKINNED.
        if (features & (Textured | WorldMapped | TerrainBlend | Shadowed)) head += "#define PER_PIXEL\n";
    }
    // Outside the branch above, because the shadow pass must bend a skinned mesh just as the
    // visible pass does, or its shadow would not fit it.
    if (features & Skinned) head += "#define SKINNED\n";
    id = linkShaderProgram(meshVertexShader, meshFragmentShader, why, head);
    if (!id) return false;
    // A uniform the variant lacks, or that the linker dropped, gives -1, and GL ignores values set
    // at -1. Callers can therefore set uniforms without asking which variant they hold.
    auto at = [this](const char* name) { return glGetUniformLocation(id, name); };
    viewProjection = at("uViewProjection");
    cameraPosition = at("uCameraPosition");
    lightDirection = at("uLightDirection");
    lightColor = at("uLightColor");
    ambient = at("uAmbient");
    fogColor = at("uFogColor");
    fogRange = at("uFogRange");
    fog = at("uFog");
    texture = at("uTexture");
    blendTexture = at("uBlendTexture");
    flipV = at("uFlipV");
    tileSize = at("uTileSize");
    terrainHeight = at("uTerrainHeight");
    terrainBlend = at("uTerrainBlend");
    boneCount = at("uBoneCount");
    shadowMatrix = at("uShadowMatrix");
    shadowMap = at("uShadowMap");
    if (features & Skinned) {
        const GLuint block = glGetUniformBlockIndex(id, "Bones");
        // Binding point 0 is where the buffer of palettes has to be bound before a skinned draw.
        if (block != GL_INVALID_INDEX) glUniformBlockBinding(id, block, 0);
    }
    // glUniform1i works on the program in use, so this must come first. The units stay with the
    // program and need setting only once.
    glUseProgram(id);
    glUniform1i(texture, 0);
    glUniform1i(blendTexture, 1);
    // The shadow map must have a unit of its own: GL refuses a draw in which a comparing sampler
    // and a plain one share a unit, as they would at the default of 0.
    glUniform1i(shadowMap, 3);
    return true;
}

} // namespace engine::detail
