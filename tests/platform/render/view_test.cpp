// The 3-D view by pixel probes: meshes where the camera looks, the sky around them, terrain below
// the horizon, fog, and the picture kept without OpenGL.
#include "render/render.h"

#include "engine/engine.h"
#include "physics/physics.h"
#include "render/gl/gl_renderer.h"
#include "render/graphics_device.h"
#include "render_test_support.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        Log::clear();
        std::string why;
        if (!GraphicsDevice::available(&why)) GTEST_SKIP() << "no OpenGL on this machine: " << why;
        target = std::make_shared<RenderTexture>(96, 64);
        GameObject* eye = world.createObject("Eye");
        camera = eye->addComponent<Camera>();
        camera->targetTexture = target;
        camera->setEnabled(false);
    }
    void TearDown() override { Log::setConsole(true); }

    GameObject* mesh(const char* name, PrimitiveMesh kind, Vector3 position, Color color) {
        GameObject* o = world.createObject(name);
        o->transform().setPosition(position);
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh = kind;
        r->color = color;
        return o;
    }
    Color32 at(int x, int y) const { return target->GetPixel32(x, y); }

    World world;
    std::shared_ptr<RenderTexture> target;
    Camera* camera = nullptr;
};

// Channels of a lit surface: the strongest of the object's colour stays the strongest.
bool reddish(Color32 c) {
    return c.r > 80 && c.r > c.g * 2 && c.r > c.b * 2;
}

TEST_F(ViewTest, ACubeAheadFillsTheCentreAndTheSkySurroundsIt) {
    mesh("Crate", PrimitiveMesh::Cube, {0, 0, 5}, Color::red());
    camera->Render();
    EXPECT_EQ(camera->renderCount(), 1);
    EXPECT_TRUE(reddish(at(48, 32))) << "centre " << int(at(48, 32).r) << "," << int(at(48, 32).g);
    const RenderSettings sky;
    for (auto [x, y] : {std::pair{2, 2}, {93, 61}, {2, 61}, {93, 2}}) {
        const Color32 c = at(x, y);
        EXPECT_GT(c.b, c.r) << x << "," << y; // blue sky, not the red cube
        EXPECT_EQ(c.a, 255);
    }
    // Looking up, the sky is deeper than at the horizon.
    EXPECT_LT(at(2, 61).r, at(2, 33).r + 1);
}

TEST_F(ViewTest, EveryPrimitiveIsDrawnWithItsFrontFacesOutward) {
    // Back-face culling the wrong way would show the far inside faces or nothing at all; with
    // the light from behind the camera, the near face of each mesh must be lit.
    GameObject* sun = world.createObject("Sun");
    sun->transform().setRotation(Quaternion::Euler(0, 0, 0)); // shining along +z, as the camera looks
    sun->addComponent<Light>();
    for (PrimitiveMesh kind :
         {PrimitiveMesh::Cube, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder}) {
        GameObject* o = mesh("Shape", kind, {0, 0, 4}, Color::red());
        camera->Render();
        EXPECT_GT(at(48, 32).r, 200) << "mesh " << static_cast<int>(kind);
        // Far off, a few pixels across, it is drawn from its coarse variant: outward too.
        o->transform().setPosition({0, 0, 12});
        camera->Render();
        EXPECT_GT(at(48, 32).r, 200) << "far mesh " << static_cast<int>(kind);
        world.destroyImmediate(o);
    }
    // A plane is seen from above only.
    GameObject* floor = mesh("Floor", PrimitiveMesh::Plane, {0, -1, 5}, Color::red());
    camera->Render();
    EXPECT_TRUE(reddish(at(48, 5))) << "floor below the centre";
    floor->transform().setPosition({0, 1, 5});
    camera->Render();
    EXPECT_FALSE(reddish(at(48, 58))) << "a plane's underside is not drawn";
}

TEST_F(ViewTest, TerrainLiesBelowTheHorizonAndFogSwallowsFarThings) {
    GameObject* ground = world.createObject("Ground");
    ground->transform().setPosition({-500, -20, -500});
    auto* collider = ground->addComponent<TerrainCollider>();
    collider->heights.assign(16 * 16, 0.0f);
    collider->resolution = 16;
    collider->size = {1000, 50, 1000};
    collider->Refresh();
    auto* terrain = ground->addComponent<TerrainRenderer>();
    terrain->color = Color{0, 0.8f, 0, 1};
    terrain->peakColor = terrain->color;
    camera->Render();
    const Color32 below = at(48, 10), above = at(48, 54);
    EXPECT_GT(below.g, below.b) << "green ground low in the picture";
    EXPECT_GT(above.b, above.g) << "sky high in the picture";

    // Thick fog: the far ground takes the fog's colour, the near ground keeps its own.
    auto* look = world.createObject("Look")->addComponent<RenderSettings>();
    look->fog = true;
    look->fogColor = Color{1, 0, 1, 1};
    look->fogStartDistance = 30;
    look->fogEndDistance = 200;
    camera->Render();
    const Color32 near = at(48, 1), far = at(48, 28);
    EXPECT_GT(near.g, near.r);
    EXPECT_GT(far.r, 200);
    EXPECT_GT(far.b, 200);
}

// A plane scaled to a plain is fogged by its own distance near the camera, not by its far corners.
TEST_F(ViewTest, AWidePlaneKeepsItsColourNearTheCamera) {
    camera->transform().setPosition({0, 2, 0});
    GameObject* plain = mesh("Plain", PrimitiveMesh::Plane, {0, 0, 0}, Color{0, 0.8f, 0, 1});
    plain->transform().setLocalScale({120, 1, 120});
    auto* look = world.createObject("Look")->addComponent<RenderSettings>();
    look->fog = true;
    look->fogColor = Color{1, 0, 1, 1};
    look->fogStartDistance = 30;
    look->fogEndDistance = 200;
    camera->Render();
    const Color32 near = at(48, 1);
    EXPECT_GT(near.g, 100);
    EXPECT_LT(near.r, 60);
}

// Blended meshes go farthest first whatever the scene's order: the nearer one is laid over.
TEST_F(ViewTest, TransparentMeshesBlendFromBackToFront) {
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color{0, 0, 0, 1};
    for (bool nearFirst : {true, false}) {
        const Vector3 nearAt{0, 0, 4}, farAt{0, 0, 6};
        GameObject* first = mesh("First", PrimitiveMesh::Cube, nearFirst ? nearAt : farAt,
                                 nearFirst ? Color{0, 0, 1, 0.5f} : Color{1, 0, 0, 0.5f});
        GameObject* second = mesh("Second", PrimitiveMesh::Cube, nearFirst ? farAt : nearAt,
                                  nearFirst ? Color{1, 0, 0, 0.5f} : Color{0, 0, 1, 0.5f});
        camera->Render();
        const Color32 c = at(48, 32);
        EXPECT_GT(c.b, c.r + 20) << "near first in the scene: " << nearFirst;
        EXPECT_GT(c.r, 10) << "the far one shows through";
        world.destroyImmediate(first);
        world.destroyImmediate(second);
    }
}

// Meshes wholly outside the view are left out of the draw; those whose centre is outside but
// that reach into the view must still be drawn, by their scaled, turned and offset extent.
TEST_F(ViewTest, MeshesReachingIntoTheViewFromOutsideAreDrawn) {
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color{0, 0, 1, 1};
    // A beam 40 m long whose centre is far to the right: only its left end is in the view.
    GameObject* beam = mesh("Beam", PrimitiveMesh::Cube, {20, 0, 6}, Color::red());
    beam->transform().setLocalScale({40, 0.5f, 0.5f});
    // A pole 16 m long lying to the left, turned from standing: only its right end is in the view.
    GameObject* pole = mesh("Pole", PrimitiveMesh::Cylinder, {-9, 0, 6}, Color::green());
    pole->transform().setLocalScale({0.5f, 8, 0.5f});
    pole->transform().setRotation(Quaternion::Euler(0, 0, 90));
    camera->Render();
    EXPECT_TRUE(reddish(at(60, 32))) << "the beam's near end, right of centre";
    const Color32 end = at(30, 32);
    EXPECT_TRUE(end.g > 60 && end.g > end.r * 2 && end.g > end.b * 2) << "the pole's end, left of centre";
    // Moved behind the camera, both are left out and the background shows.
    beam->transform().setPosition({20, 0, -6});
    pole->transform().setPosition({-9, 0, -6});
    camera->Render();
    EXPECT_EQ(at(60, 32).b, 255);
    EXPECT_EQ(at(30, 32).b, 255);
}

TEST_F(ViewTest, ClearFlagsAndLayersDecideWhatIsKept) {
    GameObject* crate = mesh("Crate", PrimitiveMesh::Cube, {0, 0, 5}, Color::red());
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color{0, 0, 1, 1};
    camera->Render();
    EXPECT_EQ(at(1, 1).b, 255);
    EXPECT_EQ(at(1, 1).r, 0);

    // Not on the camera's layers: not drawn.
    crate->setLayer(5);
    camera->cullingMask = ~(1 << 5);
    camera->Render();
    EXPECT_EQ(at(48, 32).b, 255);

    // Depth only: the green left by an earlier picture stays around the cube.
    camera->cullingMask = -1;
    camera->backgroundColor = Color{0, 1, 0, 1};
    camera->Render();
    camera->clearFlags = CameraClearFlags::Depth;
    crate->getComponent<MeshRenderer>()->color = Color::white();
    camera->Render();
    EXPECT_EQ(at(1, 1).g, 255);
    EXPECT_GT(at(48, 32).r, 80);
    EXPECT_GT(at(48, 32).b, 80);
}

// The window's path: a view drawn straight into a framebuffer of the current context (bottom row
// first, as OpenGL reads it back) is the picture a camera draws into its surface, the right way
// up, not mirrored, with the same faces showing.
TEST_F(ViewTest, AViewDrawnIntoAFramebufferIsThePictureOfItsSurface) {
    mesh("Crate", PrimitiveMesh::Cube, {-1.2f, 0.7f, 5}, Color::red()); // up and to the left
    mesh("Ball", PrimitiveMesh::Sphere, {1, -0.5f, 4}, Color{0.1f, 0.8f, 0.2f, 1});
    camera->Render();
    ASSERT_TRUE(reddish(at(30, 42))) << "the crate up and to the left in the surface";
    GlRenderer* renderer = GraphicsDevice::renderer();
    ASSERT_NE(renderer, nullptr);

    const int w = target->width(), h = target->height();
    GLuint framebuffer = 0, buffers[2] = {};
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    renderer->drawToFramebuffer(*camera, framebuffer, w, h);
    std::vector<Color32> window(static_cast<size_t>(w * h));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, buffers);
    glDeleteFramebuffers(1, &framebuffer);

    // Edges may fall a pixel apart between the two ways of drawing; nothing else may differ.
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color32 a = at(x, y), b = window[static_cast<size_t>(y * w + x)];
            differing += std::abs(a.r - b.r) > 8 || std::abs(a.g - b.g) > 8 || std::abs(a.b - b.b) > 8;
        }
    EXPECT_LT(differing, w * h / 50) << differing << " of " << w * h << " pixels differ";
}

} // namespace
