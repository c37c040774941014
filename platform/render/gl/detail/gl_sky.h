#pragma once

// The sky pass: the gradient from the horizon up, a glow round the sun and, where the tier
// draws them, the sun's disc and clouds drifting overhead. Drawn after the opaque surfaces at the
// far plane, so only the pixels nothing covers are shaded. Internal to drawing: includes GL.

#include "render/frame/frame_list.h"
#include "render/gl/gl_api.h"

#include <string>

namespace engine::detail {

class GlSky {
public:
    ~GlSky();
    bool make(std::string& why);
    // `clouds`: the per-pixel sky with the sun's disc and the clouds; else the gradient and the
    // glow only, made at the corners of a grid. `time` drifts the clouds (seconds).
    void draw(const FrameList& list, bool clouds, float time);

private:
    struct Program {
        GLuint id = 0;
        GLint inverseViewProjection = -1, sky = -1, horizon = -1, cells = -1, sun = -1, sunColor = -1,
              cover = -1, drift = -1;
    };
    bool makeProgram(Program& p, bool clouds, std::string& why);
    Program plain_, clouded_;
    GLuint vao_ = 0, cloudTexture_ = 0;
};

} // namespace engine::detail
