#pragma once

// Building a GL shader program from source, for the renderer and for the window's own layers.
// Needs a current GL context. Kept free of GL headers: ids are GLuint values.

#include <string>

namespace engine {

// Compiles and links a vertex and a fragment shader. Returns the program, or 0 with `why` saying
// which stage failed and the driver's log.
unsigned linkShaderProgram(const char* vertexSource, const char* fragmentSource, std::string& why);

} // namespace engine
