#pragma once

// The 3-D view's shader sources and its mesh programs. Internal to drawing: includes GL.

#include <epoxy/gl.h>

#include <string>

namespace engine::detail {

// The mesh sources need "#version" and, for the textured variant, TEXTURED defined before them.
extern const char* const meshVertexShader;
extern const char* const meshFragmentShader;
// The sky is a grid of this many cells over the view, coloured at its corners; the gradient's curve
// near the horizon stays smooth at this size.
constexpr int skyColumns = 16, skyRows = 48;
extern const char* const skyVertexShader;
extern const char* const skyFragmentShader;

// One of the two mesh programs (with a picture or without) and where its uniforms are.
struct MeshProgram {
    GLuint id = 0;
    GLint instanced, model, viewProjection, normalMatrix, textureScale, color, texture, flipV, lightDirection,
        lightColor, ambient, cameraPosition, fogColor, fogRange, fog;

    bool make(bool textured, std::string& why);
};

} // namespace engine::detail
