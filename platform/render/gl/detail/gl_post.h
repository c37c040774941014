#pragma once

// The step after a picture's passes: a picture drawn smaller than its target (the tier's render
// scale) is stretched onto it, or smoothed on its way (the high tier's FXAA). Internal to
// drawing: includes GL.

#include "render/gl/gl_api.h"

#include <string>

namespace engine::detail {

// An offscreen colour and depth target the passes draw into before the post step.
class SceneTarget {
public:
    // Rgba: true colours, stretched smoothly (the passes' picture before the post step). Cairo:
    // the profile's cairo-ordered texels, for pictures read back into surfaces, never stretched.
    enum class Pixels { Rgba, Cairo };
    explicit SceneTarget(Pixels pixels = Pixels::Rgba) : pixels_(pixels) {}
    ~SceneTarget();
    // Sized as asked, kept while it stays so.
    void ensure(int width, int height);
    GLuint framebuffer() const { return framebuffer_; }
    GLuint colorTexture() const { return color_; }

    // Onto the framebuffer `target` of width × height, stretched (linear) or resolved.
    void resolve(unsigned target, int width, int height) const;
    // The same through FXAA: edges found by the luma of the neighbours are blurred along.
    bool smoothInto(unsigned target, int width, int height, std::string& why);

private:
    GLuint program_ = 0, vao_ = 0;
    GLint texel_ = -1;
    bool made_ = false;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    Pixels pixels_;
};

} // namespace engine::detail
