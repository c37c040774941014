/*
 * Compiles two shader stages behind the profile's header and links them into one program. Each
 * failure path deletes the GL objects made so far, puts the driver's log into `why` and returns 0,
 * so a caller owns something only when the id is nonzero.
 */
#include "render/gl/gl_program.h"

#include "render/gl/gl_api.h"
#include "render/gl/gl_profile.h"

namespace engine {

namespace {

GLuint compile(GLenum kind, std::string_view body, std::string_view defines, std::string& why) {
    const std::string source = glprofile::shaderSource(body, defines);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(kind);
    // The null length makes GL read up to the terminating zero; source must outlive this call,
    // which copies the text.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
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

unsigned linkShaderProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string& why,
                           std::string_view defines) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, defines, why);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, defines, why);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go with the program, so the caller
    // has one id to delete.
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
