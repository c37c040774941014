#pragma once
// The one place that knows which OpenGL the build draws with: 3.3 core on the desktop, ES 3.0
// (WebGL2) on the web. Shaders are written once, in the GLSL both read, behind the profile's
// header; 32-bit pixels in cairo's order (B, G, R, A bytes) go up and come back through it,
// since GL ES has no BGRA formats.
//
// Every function needs a current context.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::glprofile {

// True on GL ES 3.0 (WebGL2).
bool es();

// The context is one the profile draws with (GL 3.3 core or later; GL ES 3.0 or later); else
// false and `why` says what the context is.
bool contextSupported(std::string& why);

// A shader's whole source: the version line, default precisions on GL ES, the `defines` lines,
// then `body`. The header defines BGRA_TEXEL(c): the colour of a texel uploaded by
// texImageBgra / texSubImageBgra, given what texture() returned for it.
std::string shaderSource(std::string_view body, std::string_view defines = {});

// Uploads cairo-ordered pixels into the bound 2-D texture (pixels may be null to only size it).
// Shaders that sample it read its texels through BGRA_TEXEL: GL ES gets the bytes as RGBA.
void texImageBgra(int width, int height, const std::uint32_t* pixels);
void texSubImageBgra(int x, int y, int width, int height, const std::uint32_t* pixels);

// The same as true colours, for texels that are blitted or sampled without BGRA_TEXEL (GL ES:
// red and blue swapped on the way, a copy of the pixels).
void texImageBgraExact(int width, int height, const std::uint32_t* pixels);
void texSubImageBgraExact(int x, int y, int width, int height, const std::uint32_t* pixels);

// Reads the bound read framebuffer's bottom-left rectangle into cairo-ordered pixels, rows
// bottom first.
void readPixelsBgra(int width, int height, std::uint32_t* pixels);

} // namespace engine::glprofile
