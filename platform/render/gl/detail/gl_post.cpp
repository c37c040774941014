#include "render/gl/detail/gl_post.h"

#include "render/gl/detail/gl_shaders.h"
#include "render/gl/gl_profile.h"
#include "render/gl/gl_program.h"

namespace engine::detail {

namespace {

const char* const smoothVertexShader = R"(
out vec2 vUv;
void main() {
    // One triangle over the whole view.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// FXAA in its small form, without branches: the luma of the four diagonal neighbours gives the
// edge's direction, and two taps along it make the blur, kept unless it leaves the range of the
// neighbours' and the pixel's luma. Where there is no edge the direction is nil and the taps land
// on the pixel itself. Seven taps a pixel: a software renderer pays for each.
const char* const smoothFragmentShader = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragment;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 centre = texture(uScene, vUv);
    float nw = luma(texture(uScene, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
    float ne = luma(texture(uScene, vUv + vec2(1.0, -1.0) * uTexel).rgb);
    float sw = luma(texture(uScene, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
    float se = luma(texture(uScene, vUv + vec2(1.0, 1.0) * uTexel).rgb);
    float m = luma(centre.rgb);
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 0.0078125);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * uTexel;
    vec4 blur = 0.5 * (texture(uScene, vUv - dir * (1.0 / 6.0)) + texture(uScene, vUv + dir * (1.0 / 6.0)));
    float lb = luma(blur.rgb);
    float lo = min(m, min(min(nw, ne), min(sw, se))), hi = max(m, max(max(nw, ne), max(sw, se)));
    fragment = (lb < lo || lb > hi) ? centre : blur;
}
)";

} // namespace

SceneTarget::~SceneTarget() {
    glDeleteProgram(program_);
    glDeleteVertexArrays(1, &vao_);
    if (!framebuffer_) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
}

void SceneTarget::ensure(int width, int height) {
    if (framebuffer_ && width == width_ && height == height_) return;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    // A texture, so that the smoothing pass samples the picture where it was drawn.
    glBindTexture(GL_TEXTURE_2D, color_);
    const bool cairo = pixels_ == Pixels::Cairo;
    if (cairo)
        glprofile::texImageBgra(width, height, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, cairo ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, cairo ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    width_ = width;
    height_ = height;
}

// A blit: on a software renderer a copy costs a fraction of a drawn pass over the picture.
void SceneTarget::resolve(unsigned target, int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      width == width_ && height == height_ ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

bool SceneTarget::smoothInto(unsigned target, int width, int height, std::string& why) {
    if (!made_) {
        made_ = true;
        program_ = linkShaderProgram(smoothVertexShader, smoothFragmentShader, why);
        if (!program_) return false;
        texel_ = glGetUniformLocation(program_, "uTexel");
        glGenVertexArrays(1, &vao_);
    }
    if (!program_) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glUseProgram(program_);
    glUniform2f(texel_, 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    return true;
}

} // namespace engine::detail
