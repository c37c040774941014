#pragma once

// Building a GL shader program from source, for the renderer and for the window's own layers.
// Needs a current GL context. Kept free of GL headers: ids are GLuint values.
//
// Sources carry no "#version" line: the build's GL profile (render/gl/gl_profile.h) puts its
// header first, so one source serves GL 3.3 core and GL ES 3.0.

#include <string>
#include <string_view>

namespace engine {

// Compiles and links a vertex and a fragment shader, `defines` ("#define X\n" lines) put before
// both. Returns the program, or 0 with `why` saying which stage failed and the driver's log.
unsigned linkShaderProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string& why,
                           std::string_view defines = {});

} // namespace engine
