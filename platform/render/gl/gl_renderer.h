#pragma once
// The 3-D view on OpenGL 3.3 core: one frame list gathered from the current world per picture
// (render/frame), drawn pass by pass: the sun's shadow map, opaque surfaces nearest first, the
// sky where nothing covers it, blended surfaces farthest first; the quality tier (RenderQuality)
// sets its shadows and texture sizes. It draws in whatever context is
// current when it is called (see GraphicsContext); no OpenGL header is needed to use it.

#include <memory>
#include <string>

namespace engine {

class Camera;
class RenderTexture;
struct FrameList;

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

    // The last picture's frame list: its items and draws, for counting their cost.
    const FrameList& lastFrame() const;
    // What the pictures since the last reset cost, every pass, and the shadow pass alone.
    struct Totals {
        int pictures = 0, drawCalls = 0, shadowDrawCalls = 0;
        size_t triangles = 0, shadowTriangles = 0;
    };
    const Totals& totals() const;
    void resetTotals();
    // Gathers the camera's frame and draws its shadow pass only, waiting until it is done: what
    // the shadow map costs by itself. Nothing is drawn into any picture.
    void drawShadowPassOnly(const Camera& camera, int width, int height);
    // Why a draw was skipped because its program would not build, once; empty if none was.
    std::string takeProgramError();

    struct Impl;

private:
    GlRenderer();
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
