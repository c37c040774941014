// The mission's own per-frame work. First one frame of the mission fixture scene (the mission
// prefab over a player and two idle enemies: referee, HUD counters, health, minimap, tutorial,
// frame-rate readout, and the kit under them); then the minimap's painting with twelve enemies
// and four health kits in range, which it does five times a second.
#include "economy/register_economy.h"
#include "engine/engine.h"
#include "fpskit/fpskit.h"
#include "mission/register_mission.h"
#include "mission/screens/minimap_view.h"
#include "scratch_data.h"
#include "shell/register_shell.h"
#include "storage/data_centre.h"
#include "ui/ui.h"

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
        engine::Log::setConsole(false);
        engine::registerUiClasses();
        fpskit::registerFpsKitClasses();
        registerShellClasses();
        registerEconomyClasses();
        registerMissionClasses();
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
    if (!engine::SceneManager::loadSceneNow("Arena")) {
        state.SkipWithError(engine::SceneManager::lastError().c_str());
        return;
    }
    f.world->runFrames(60); // past the start and the navigation mesh's build
    for (auto _ : state) f.world->runFrame();
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMicrosecond);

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
    auto* map = f.world->createObject("Minimap")->addComponent<MinimapView>();
    f.world->runFrames(2);
    for (auto _ : state) map->Paint();
}
BENCHMARK(BM_MinimapPaint)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
