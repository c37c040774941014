// The mission's own per-frame work. First one frame of the mission fixture scene (the mission
// prefab over a player and two idle enemies: referee, HUD counters, health, minimap, tutorial,
// frame-rate readout, and the kit under them); then the minimap's painting with twelve enemies
// and four health kits in range, which it does five times a second.
#include "engine/engine.h"
#include "fpskit/fpskit.h"
#include "mission/screens/minimap_view.h"
#include "physics/primitive_colliders.h"
#include "storage/data_centre.h"
#include "ui/ui.h"

#include "load_scene.h"
#include "scratch_data.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace Vornhollow;

struct Fixture {
    bench::ScratchData data{"mission"};
    Fixture() {
        DataCentre::resetForTests();
        world = std::make_unique<engine::World>();
        world->setFrameStep(1.0f / 60);
    }
    ~Fixture() {
        world.reset();
        DataCentre::resetForTests();
    }
    std::unique_ptr<engine::World> world;
};

void BM_MissionFrame(benchmark::State& state) {
    Fixture f;
    engine::SceneManager::setSceneDirectory(fs::path(VH_SOURCE_DIR) / "tests" / "scenarios" / "mission" /
                                            "scenes");
    if (!bench::loadScene(state, "Arena")) return;
    f.world->runFrames(60); // past the start and the navigation mesh's build
    for (auto _ : state) f.world->runFrame();
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMicrosecond);

// A map's worth of solid boxes for the minimap's plan: 200 walls, some turned, over 128 m.
void addWalls(engine::World& world) {
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* wall = world.createObject("Wall" + std::to_string(i));
        wall->transform().setPosition({float((i * 37) % 128 - 64), 1.5f, float((i * 53) % 128 - 64)});
        wall->transform().setEulerAngles({0, float((i % 4) * 30), 0});
        wall->addComponent<engine::BoxCollider>()->size = {float(2 + i % 9), 3, 0.5f};
    }
}

void BM_MinimapPaint(benchmark::State& state) {
    Fixture f;
    engine::GameObject* kit = f.world->createObject("Kit");
    kit->addComponent<fpskit::EnemyRoster>();
    f.world->createObject("Player")->addComponent<fpskit::PlayerVitals>();
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* enemy = f.world->createObject("Enemy" + std::to_string(i));
        enemy->transform().setPosition({float(i * 7 - 40), 0, float(i * 5 - 30)});
        enemy->addComponent<fpskit::EnemyVitals>();
    }
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* healthKit = f.world->createObject("HealthKit");
        healthKit->setTag("HeathKit");
        healthKit->transform().setPosition({float(i * 10), 0, -20});
    }
    addWalls(*f.world);
    auto* map = f.world->createObject("Minimap")->addComponent<MinimapView>();
    f.world->runFrames(2);
    for (auto _ : state) map->Paint();
}
BENCHMARK(BM_MinimapPaint)->Unit(benchmark::kMicrosecond);

// Showing the minimap again: it paints with the plan of the walls read at its first showing.
void BM_MinimapShow(benchmark::State& state) {
    Fixture f;
    f.world->createObject("Player")->addComponent<fpskit::PlayerVitals>();
    addWalls(*f.world);
    engine::GameObject* minimap = f.world->createObject("Minimap");
    minimap->addComponent<MinimapView>();
    f.world->runFrames(2);
    for (auto _ : state) {
        minimap->setActive(false);
        minimap->setActive(true);
    }
}
BENCHMARK(BM_MinimapShow)->Unit(benchmark::kMicrosecond);

} // namespace
