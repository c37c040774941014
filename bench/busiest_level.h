#pragma once
// The busiest moment of a map: its tenth level, the kit's bot on the player fighting every enemy
// of it. Everyone is made too tough to die, so the fight goes on for as long as a benchmark runs,
// and every enemy has heard a shot and come. For the benchmarks of a mission's frame.

#include "engine/engine.h"
#include "fpskit/fpskit.h"
#include "shell/deployment/deployment_config.h"
#include "storage/data_centre.h"

#include "load_scene.h"

#include <filesystem>
#include <string>

namespace bench {

// Loads the map's scene into the current world and runs it into the fight: "" when it did, else
// why not. The data centre's map and level are set for the scene to read.
inline std::string startBusiestFight(engine::World& world, int map) {
    namespace fs = std::filesystem;
    using Vornhollow::DataCentre;
    Vornhollow::DeploymentConfig::setPath(fs::path(VH_SOURCE_DIR) / "config" / "deployment.json");
    engine::Random::seed(1);
    engine::SceneManager::setReproducibleAsync(true);
    engine::SceneManager::setSceneDirectory(fs::path(VH_SOURCE_DIR) / "scenes");
    DataCentre::BaseID = map;
    DataCentre::CurrentLevel = 9;
    if (std::string failure = loadScene("MyGameScene" + std::to_string(map)); !failure.empty())
        return failure;
    world.forEach<fpskit::EnemyVitals>([](fpskit::EnemyVitals& e) { e.hitPoints = 1e9f; });
    auto* player = world.findFirst<fpskit::PlayerVitals>();
    if (!player) return "map " + std::to_string(map) + "'s scene has no player";
    player->maxHitPoints = player->hitPoints = 1e9f;
    world.forEach<fpskit::Gun>([](fpskit::Gun& g) { g.reserve = 1 << 30; });
    player->gameObject()->addComponent<fpskit::PlayerBot>();
    world.runFor(2); // the navigation mesh is built and the first group is in the fight
    // Every enemy of the level hears it and comes: the worst the level can get.
    fpskit::EnemyBrain::BroadcastShot(player->transform().position(), 1000);
    world.runFor(3);
    return "";
}

} // namespace bench
