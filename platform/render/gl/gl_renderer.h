#pragma once
// The 3-D view on OpenGL 3.3 core: one frame list gathered from the current world per picture
// (render/frame), drawn pass by pass: the sun's shadow map, opaque surfaces nearest first, the
// sky where nothing covers it, blended surfaces farthest first. It draws in whatever context is
// current when it is called (see GraphicsContext); no OpenGL header is needed to use it.

#include <memory>
#include <string>

namespace engine {

class Camera;
class RenderTexture;
struct FrameList;
struct FrameOptions;

class GlRenderer {
public:
    // Needs its context current; null and `why` filled when OpenGL 3.3 core is not there.
    static std::unique_ptr<GlRenderer> create(std::string& why);
    ~GlRenderer();

    // The camera's view of the current world into the surface, replacing its pixels (clear
    // flags Skybox and SolidColor) or drawn over them (Depth, Nothing).
    void drawInto(const Camera& camera, RenderTexture& target);
    // The same into a framebuffer of the current context (0: a window's), bottom row first.
    void drawToFramebuffer(const Camera& camera, unsigned framebuffer, int width, int height);

    // What pictures are drawn with (shadows, their map's size); the quality tier sets it.
    void setOptions(const FrameOptions& options);
    const FrameOptions& options() const;
    // The last picture's frame list: its items and draws, for counting their cost.
    const FrameList& lastFrame() const;
    // Why a draw was skipped because its program would not build, once; empty if none was.
    std::string takeProgramError();

    struct Impl;

private:
    GlRenderer();
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
