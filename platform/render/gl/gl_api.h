#pragma once
// The OpenGL declarations for the build's profile (render/gl/gl_profile.h): libepoxy's loader
// for desktop GL, the GL ES 3.0 header on the web, where the browser's WebGL2 is the driver.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
