#pragma once
// The 3-D view on OpenGL 3.3 core: sky, MeshRenderer meshes and TerrainRenderer terrains under
// one directional light with distance fog, as a camera sees them. It draws in whatever context
// is current when it is called (see GraphicsContext); no OpenGL header is needed to use it.

#include <memory>
#include <string>

namespace engine {

class Camera;
class RenderTexture;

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

    struct Impl;

private:
    GlRenderer();
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
