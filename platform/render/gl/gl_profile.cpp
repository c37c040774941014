/*
 * Hides the differences between desktop GL and GL ES behind one set of calls for shader sources
 * and 32-bit pixels. The build picks the shader header and pixel format at compile time, and kEs
 * steers the few run-time branches. The plain uploads send the words as they are, while the Exact
 * ones and the read-back exchange red and blue on GL ES so that colours come out true.
 */
#include "render/gl/gl_profile.h"

#include "render/gl/gl_api.h"

#include <vector>

namespace engine::glprofile {

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kEs = true;
// highp in both stages: positions and the fog's distances need it, and every WebGL2 device has it.
constexpr std::string_view kHeader = "#version 300 es\n"
                                     "precision highp float;\n"
                                     "precision highp int;\n"
                                     "precision highp sampler2D;\n"
                                     "precision highp sampler2DShadow;\n"
                                     "#define BGRA_TEXEL(c) ((c).bgra)\n";
#else
constexpr bool kEs = false;
// GL_BGRA uploads already sample as true colours here, so the macro passes them through.
constexpr std::string_view kHeader = "#version 330 core\n"
                                     "#define BGRA_TEXEL(c) (c)\n";
#endif

#ifdef __EMSCRIPTEN__
// GL ES takes and gives 8-bit pixels as bytes in memory order, R first: cairo's are B first.
constexpr GLenum kBgraFormat = GL_RGBA, kBgraType = GL_UNSIGNED_BYTE;
#else
// The reversed packed type reads each pixel as a whole word, 0xAARRGGBB, whatever the machine's
// byte order.
constexpr GLenum kBgraFormat = GL_BGRA, kBgraType = GL_UNSIGNED_INT_8_8_8_8_REV;
#endif

// Its own inverse, so one routine serves uploads and read-backs: 0xFF112233 becomes 0xFF332211,
// alpha and green staying in place.
void swapRedBlue(std::uint32_t* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = pixels[i];
        pixels[i] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
}
// Works on a copy because the caller's pixels are const and must keep their order.
std::vector<std::uint32_t> swappedRedBlue(const std::uint32_t* pixels, std::size_t count) {
    std::vector<std::uint32_t> out(pixels, pixels + count);
    swapRedBlue(out.data(), count);
    return out;
}

// Both sides are widened before the product, which could overflow an int.
std::size_t area(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

} // namespace

bool es() {
    return kEs;
}

bool contextSupported(std::string& why) {
#ifdef __EMSCRIPTEN__
    // glGetString gives null when no context is current, hence the fallback word in the message.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::string_view(version).find("OpenGL ES 3") == std::string_view::npos) {
        why = std::string("WebGL2 (OpenGL ES 3.0) is not available (the context offers ") +
              (version ? version : "nothing") + ")";
        return false;
    }
    return true;
#else
    // epoxy packs the version as ten times the major plus the minor, so 3.3 is 33 and 21 is
    // reported as 2.1.
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
        why = "OpenGL 3.3 core is not available (the context offers version " +
              std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10) + ")";
        return false;
    }
    return true;
#endif
}

std::string shaderSource(std::string_view body, std::string_view defines) {
    std::string source(kHeader);
    source.append(defines);
    // Without the line break, the last define would swallow the body's first line.
    if (!defines.empty() && defines.back() != '\n') source += '\n';
    source.append(body);
    return source;
}

void texImageBgra(int width, int height, const std::uint32_t* pixels) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, kBgraFormat, kBgraType, pixels);
}

void texSubImageBgra(int x, int y, int width, int height, const std::uint32_t* pixels) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, kBgraFormat, kBgraType, pixels);
}

void texImageBgraExact(int width, int height, const std::uint32_t* pixels) {
    // Null only sizes the texture, so there is nothing to swap.
    if (!kEs || !pixels) return texImageBgra(width, height, pixels);
    const auto swapped = swappedRedBlue(pixels, area(width, height));
    texImageBgra(width, height, swapped.data());
}

void texSubImageBgraExact(int x, int y, int width, int height, const std::uint32_t* pixels) {
    if (!kEs) return texSubImageBgra(x, y, width, height, pixels);
    const auto swapped = swappedRedBlue(pixels, area(width, height));
    texSubImageBgra(x, y, width, height, swapped.data());
}

void readPixelsBgra(int width, int height, std::uint32_t* pixels) {
    glReadPixels(0, 0, width, height, kBgraFormat, kBgraType, pixels);
    // GL ES returned the bytes R first; swapping in place restores cairo's order without a second
    // buffer.
    if (kEs) swapRedBlue(pixels, area(width, height));
}

} // namespace engine::glprofile
