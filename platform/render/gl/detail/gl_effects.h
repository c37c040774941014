#pragma once

// The effects pass on the graphics card: particles as soft round squares facing the camera,
// decals as soft discs lying on their surface, all copies of one draw instanced. Internal to
// drawing: includes GL.

#include "render/frame/frame_list.h"
#include "render/gl/gl_api.h"

#include <string>

namespace engine::detail {

class GlEffects {
public:
    ~GlEffects();
    // False, with `why`, when its program does not build.
    bool draw(const FrameList& list, const DrawCommand& command, std::string& why);

private:
    bool make(std::string& why);
    GLuint program_ = 0, vao_ = 0, buffer_ = 0;
    GLint viewProjection_ = -1, right_ = -1, up_ = -1;
    bool tried_ = false;
};

} // namespace engine::detail
