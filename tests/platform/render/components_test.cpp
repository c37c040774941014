// The drawing components as scene files give them: fields by name, pictures from the scenes
// folder, and the errors a level maker sees for a bad picture.
#include "render/render.h"

#include "engine/engine.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
using rendertest::logged;

namespace {

// Each test writes a scene as JSON into a scratch folder, loads it through SceneManager and then
// checks the components that turn up in the fixture's world. SetUp registers the drawing classes,
// points the loader at that folder and leaves a picture in it, so a test only has to supply the
// objects. The log is emptied first because one test counts the errors in it.
class RenderComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        Log::clear();
        registerRenderClasses();
        SceneManager::setSceneDirectory(dir.path());
        Texture2D picture(4, 2);
        picture.Fill(Color{1, 0, 0, 1});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its picture.
        ASSERT_TRUE(picture.writePng(dir.path() / "brick.png"));
    }
    void TearDown() override {
        // The scene folder is static state that outlives the fixture, so the scratch path must not
        // stay set for later tests.
        SceneManager::setSceneDirectory({});
        Log::setConsole(true);
    }
    bool load(const std::string& objects) {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the loader opens it. Callers pass the objects separated by commas, without the enclosing
        // brackets.
        std::ofstream(dir.path() / "Look.json") << R"({"objects": [)" + objects + "]}";
        return SceneManager::loadSceneNow("Look");
    }
    rendertest::ScratchDir dir;
    World world;
};

TEST_F(RenderComponentsTest, SceneFilesSetEveryDrawingField) {
    // Fatal on failure, because the lookups below dereference what findByPath returns without a
    // check.
    ASSERT_TRUE(load(R"(
      {"name": "Crate", "components": [{"type": "MeshRenderer", "mesh": "Capsule",
        "color": [0.5, 0.25, 1, 1], "texture": "brick.png", "textureScale": [2, 3]}]},
      {"name": "Screen", "components": [{"type": "MeshRenderer", "mesh": "Plane", "renderTexture": "LeftMfd"}]},
      {"name": "Ground", "components": [{"type": "TerrainRenderer", "color": [0, 1, 0, 1], "texture": "brick.png"}]},
      {"name": "Sun", "components": [{"type": "Light", "intensity": 0.5}]},
      {"name": "Look", "components": [{"type": "RenderSettings", "fog": true, "fogEndDistance": 300,
        "skyColor": [0, 0, 1, 1]}]},
      {"name": "Eye", "components": [{"type": "Camera", "clearFlags": "SolidColor",
        "backgroundColor": [0, 0, 0, 1], "targetTexture": "LeftMfd"}]})"))
        << SceneManager::lastError();

    auto* crate = world.findByPath("Crate")->getComponent<MeshRenderer>();
    EXPECT_EQ(crate->mesh, PrimitiveMesh::Capsule);
    EXPECT_FLOAT_EQ(crate->color.g, 0.25f);
    EXPECT_EQ(crate->textureScale, (Vector2{2, 3}));
    ASSERT_TRUE(crate->texture());
    // SetUp wrote a picture of 4 × 2, so a width of 4 shows that the file itself was read.
    EXPECT_EQ(crate->texture()->width(), 4);
    EXPECT_EQ(crate->texturePath(), "brick.png");

    // The screen shows the very surface the camera draws into.
    auto* screen = world.findByPath("Screen")->getComponent<MeshRenderer>();
    auto* eye = world.findByPath("Eye")->getComponent<Camera>();
    // The link is made by name alone: both entries say LeftMfd, and Screen stands before Eye in
    // the file.
    EXPECT_EQ(screen->renderTexture(), eye->targetTexture);
    EXPECT_EQ(eye->clearFlags, CameraClearFlags::SolidColor);

    EXPECT_TRUE(world.findByPath("Ground")->getComponent<TerrainRenderer>()->texture());
    ASSERT_TRUE(Light::main());
    EXPECT_FLOAT_EQ(Light::main()->intensity, 0.5f);
    ASSERT_TRUE(RenderSettings::main());
    EXPECT_TRUE(RenderSettings::main()->fog);
    EXPECT_FLOAT_EQ(RenderSettings::main()->fogEndDistance, 300);
}

TEST_F(RenderComponentsTest, APictureThatCannotBeLoadedIsNamedAndTheMeshKeepsItsColour) {
    // A bad picture does not fail the load. The first path names no file, the second climbs out of
    // the scenes folder and is refused for that.
    ASSERT_TRUE(load(R"({"name": "Crate", "components": [{"type": "MeshRenderer", "texture": "missing.png"}]},
      {"name": "Out", "components": [{"type": "MeshRenderer", "texture": "../brick.png"}]})"));
    EXPECT_FALSE(world.findByPath("Crate")->getComponent<MeshRenderer>()->texture());
    // One error each, with the reason and what the component does instead.
    EXPECT_EQ(rendertest::logCount(LogLevel::Error), 2);
    EXPECT_TRUE(logged(LogLevel::Error,
                       "MeshRenderer on Crate: picture \"missing.png\" could not be loaded (no "
                       "such file); drawing it in plain colour"));
    EXPECT_TRUE(logged(LogLevel::Error,
                       "MeshRenderer on Out: picture \"../brick.png\" could not be loaded (the "
                       "path must be relative to the scenes folder"));
}

TEST_F(RenderComponentsTest, AnUnknownMeshIsRefusedByName) {
    // Unlike a bad picture, an unknown mesh name makes the whole load fail.
    EXPECT_FALSE(load(R"({"name": "Crate", "components": [{"type": "MeshRenderer", "mesh": "Teapot"}]})"));
    EXPECT_NE(SceneManager::lastError().find("Teapot"), std::string::npos) << SceneManager::lastError();
}

} // namespace
