// The graphics device's context. Handing it a new one (a window's, current once it is made) lets
// the old renderer go in its own context: its deletes must not reach the new context's objects,
// which share its names.
#include "engine/engine.h"
#include "render/gl/graphics_context.h"
#include "render/graphics_device.h"
#include "render/render.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine;

TEST(GraphicsDeviceTest, TheOldRendererGoesWithoutTouchingTheNewContext) {
    Log::setConsole(false);
    std::string why;
    if (!GraphicsDevice::available(&why)) GTEST_SKIP() << "no OpenGL on this machine: " << why;
    { // the old renderer holds buffers and textures of a drawn picture
        World world;
        world.createObject("Crate")->addComponent<MeshRenderer>()->mesh = PrimitiveMesh::Cube;
        auto* camera = world.createObject("Eye")->addComponent<Camera>();
        camera->targetTexture = std::make_shared<RenderTexture>(32, 32);
        camera->setEnabled(false);
        camera->Render();
    }

    std::unique_ptr<GraphicsContext> fresh = createOffscreenContext(why);
    ASSERT_TRUE(fresh) << why;
    ASSERT_TRUE(fresh->makeCurrent());
    constexpr int Count = 32;
    GLuint buffers[Count], textures[Count];
    glGenBuffers(Count, buffers);
    glGenTextures(Count, textures);
    for (int i = 0; i < Count; ++i) {
        glBindBuffer(GL_ARRAY_BUFFER, buffers[i]);
        glBufferData(GL_ARRAY_BUFFER, 64, nullptr, GL_STATIC_DRAW);
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 3, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    GraphicsDevice::useContext(std::move(fresh));
    ASSERT_TRUE(GraphicsDevice::renderer()) << GraphicsDevice::description();
    for (int i = 0; i < Count; ++i) {
        // A deleted name binds nothing (an error in the core profile): nothing bound is asked.
        GLint size = 0, width = 0;
        EXPECT_TRUE(glIsBuffer(buffers[i]) && glIsTexture(textures[i]))
            << "objects " << buffers[i] << " deleted";
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[i]);
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
        EXPECT_EQ(size, 64) << "buffer " << buffers[i] << " was deleted or replaced";
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, 3) << "texture " << textures[i] << " was deleted or replaced";
    }
    Log::setConsole(true);
}
