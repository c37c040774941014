/*
 * Compiles two shaders and links them into a program. A failure at any stage deletes what was made
 * so far, puts the driver's log in the caller's string and returns 0, so the caller has nothing to
 * free.
 */
#include "render/gl/gl_program.h"

#include <epoxy/gl.h>

namespace engine {

namespace {

GLuint compile(GLenum kind, const char* source, std::string& why) {
    GLuint shader = glCreateShader(kind);
    // With null lengths the source is read up to its terminating zero.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to 1023 characters and stays terminated.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        why = std::string(kind == GL_VERTEX_SHADER ? "the vertex" : "the fragment") +
              " shader does not compile: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

unsigned linkShaderProgram(const char* vertexSource, const char* fragmentSource, std::string& why) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, why);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, why);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are merely marked here and go away with the program, so deleting them now
    // covers success and failure alike.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        why = std::string("the shaders do not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace engine
