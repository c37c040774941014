// One frame of the busiest level of each map (the tenth), with the kit's bot on the player
// fighting it: the whole mission runs (referee, HUD, minimap, health, tutorial guide), every
// brain sees, chases and shoots, the bot aims, fires and walks, the guns cast their rays, the
// motor sweeps, physics steps. Everyone is made too tough to die, so the fight goes on for as
// long as the benchmark runs, and every enemy of the level is drawn into it. Goal: 2 ms a frame.
#include "ads/ad_simulator.h"
#include "app/registry.h"
#include "engine/engine.h"
#include "fpskit/fpskit.h"
#include "shell/deployment_config.h"
#include "storage/data_centre.h"

#include "scratch_data.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace Vornhollow;

struct Fight {
    bench::ScratchData data{"maps"};
    std::unique_ptr<engine::World> world;

    explicit Fight(int map) {
        engine::Log::setConsole(false);
        vornhollow::app::registerAllClasses();
        ads::AdSimulator::reset();
        engine::Application::setHeadless(true);
        DataCentre::resetForTests();
        DeploymentConfig::setPath(fs::path(VH_SOURCE_DIR) / "config" / "deployment.json");
        world = std::make_unique<engine::World>();
        world->setFrameStep(1.0f / 60);
        engine::Random::seed(1);
        engine::SceneManager::setReproducibleAsync(true);
        engine::SceneManager::setSceneDirectory(fs::path(VH_SOURCE_DIR) / "scenes");
        DataCentre::BaseID = map;
        DataCentre::CurrentLevel = 9;
        if (!engine::SceneManager::loadSceneNow("MyGameScene" + std::to_string(map))) std::abort();
        world->forEach<fpskit::EnemyVitals>([](fpskit::EnemyVitals& e) { e.hitPoints = 1e9f; });
        auto* player = world->findFirst<fpskit::PlayerVitals>();
        player->maxHitPoints = player->hitPoints = 1e9f;
        world->forEach<fpskit::Gun>([](fpskit::Gun& g) { g.reserve = 1 << 30; });
        player->gameObject()->addComponent<fpskit::PlayerBot>();
        world->runFor(2); // the navigation mesh is built and the first group is in the fight
        // Every enemy of the level hears it and comes: the worst the level can get.
        fpskit::EnemyBrain::BroadcastShot(player->transform().position(), 1000);
        world->runFor(3);
    }
    ~Fight() {
        world.reset();
        ads::AdSimulator::reset();
        DataCentre::resetForTests();
    }
};

void BM_BusiestLevelFrameWithTheBotFighting(benchmark::State& state) {
    Fight fight(static_cast<int>(state.range(0)));
    for (auto _ : state) fight.world->runFrame();
    int enemies = 0, fighting = 0;
    fight.world->forEach<fpskit::EnemyBrain>([&](fpskit::EnemyBrain& b) {
        ++enemies;
        fighting += b.state == fpskit::EnemyState::Chase || b.state == fpskit::EnemyState::Alert;
    });
    state.counters["enemies"] = enemies;
    state.counters["fighting"] = fighting;
}
BENCHMARK(BM_BusiestLevelFrameWithTheBotFighting)
    ->ArgName("map")
    ->DenseRange(1, 3)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
