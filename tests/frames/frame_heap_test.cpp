// Frames in steady state allocate nothing: a map's busiest level in its fight and before it,
// the cockpit's displays while the autopilot flies, and the main menu. A count of operator new calls, not a
// timing: an allocation a frame is a fault here (it fragments a phone's heap and takes a lock).
#include <gtest/gtest.h>

#include "app/registry.h"
#include "cockpit/framework/mfd_renderer_controller.h"
#include "engine/engine.h"
#include "helicopter/autopilot/flight_autopilot.h"
#include "helicopter/setup/helicopter_setup.h"
#include "render/camera.h"
#include "shell/deployment/deployment_config.h"
#include "storage/data_centre.h"

#include "busiest_level.h"
#include "heap_counter.h"
#include "helicopter_scene.h"
#include "load_scene.h"

#include <filesystem>
#include <string>

namespace {

// The main thread's allocations over `frames` frames, after `settle` frames that are not counted.
long long allocationsOver(engine::World& world, int settle, int frames) {
    world.runFrames(settle);
    const long long before = heap::threadAllocations();
    world.runFrames(frames);
    return heap::threadAllocations() - before;
}

class FrameHeap : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Log::setConsole(false);
        vornhollow::app::registerAllClasses();
    }
    void SetUp() override { engine::Camera::setDrawing(true); }
    engine::World world;
};

TEST_F(FrameHeap, ALevelInItsFight) {
    ASSERT_EQ(bench::startBusiestFight(world, 1), "");
    EXPECT_EQ(allocationsOver(world, 300, 60), 0);
}

TEST_F(FrameHeap, ALevelBeforeItsFight) {
    namespace fs = std::filesystem;
    Vornhollow::DeploymentConfig::setPath(fs::path(VH_SOURCE_DIR) / "config" / "deployment.json");
    engine::Random::seed(1);
    engine::SceneManager::setReproducibleAsync(true); // the navigation mesh at a known frame
    engine::SceneManager::setSceneDirectory(fs::path(VH_SOURCE_DIR) / "scenes");
    Vornhollow::DataCentre::BaseID = 1;
    Vornhollow::DataCentre::CurrentLevel = 0;
    ASSERT_EQ(bench::loadScene("MyGameScene1"), "");
    EXPECT_EQ(allocationsOver(world, 60, 30), 0);
}

TEST_F(FrameHeap, TheCockpitWhileTheAutopilotFlies) {
    engine::Time::setFixedDeltaTime(0.02f);
    world.setFrameStep(1.0f / 60);
    ASSERT_EQ(bench::loadHelicopterScene(), "");
    auto* root = world.findFirst<Rotavex::HelicopterSimulation::HelicopterSetup>();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(world.findFirst<Rotavex::MFD::MfdRendererController>(), nullptr);
    root->getComponent<Rotavex::HelicopterSimulation::FlightAutopilot>()->mode =
        Rotavex::HelicopterSimulation::FlightAutopilot::Mode::Plan;
    EXPECT_EQ(allocationsOver(world, 600, 120), 0);
}

TEST_F(FrameHeap, TheMainMenu) {
    engine::SceneManager::setSceneDirectory(std::filesystem::path(VH_SOURCE_DIR) / "scenes");
    ASSERT_EQ(bench::loadScene("MainMenu"), "");
    EXPECT_EQ(allocationsOver(world, 120, 60), 0);
}

} // namespace
