// The shooter kit: the navigation mesh of a 200 m × 200 m map with 100 buildings (built as the
// world's service builds it, on a worker thread), a path query on it, and one frame of the
// test arena where 12 enemies fight the bot.
#include "engine/engine.h"
#include "fpskit/fpskit.h"
#include "physics/physics.h"

#include "load_scene.h"
#include "sequence.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using bench::Sequence;
using namespace fpskit;

namespace {

constexpr float MapSize = 200;

// The ground and 100 buildings on a 10 × 10 grid of 20 m blocks, of varied size and height.
NavGeometry town() {
    NavGeometry g;
    g.addBox({0, -0.5f, 0}, {MapSize / 2, 0.5f, MapSize / 2}, Quaternion::identity());
    Sequence random;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            const float w = 5 + random.next() * 6, d = 5 + random.next() * 6, h = 4 + random.next() * 12;
            const Vector3 centre{-90 + 20.0f * static_cast<float>(i), h / 2,
                                 -90 + 20.0f * static_cast<float>(j)};
            g.addBox(centre, {w / 2, h / 2, d / 2}, Quaternion::Euler(0, random.next() * 40 - 20, 0));
        }
    return g;
}

void BM_NavMeshBuildTown(benchmark::State& state) {
    const NavGeometry geometry = town();
    const NavSettings settings;
    int polygons = 0;
    for (auto _ : state) {
        // Off the main thread, as the Navigation service runs it.
        auto build = std::async(std::launch::async, [&] { return NavMesh::build(geometry, settings); });
        std::shared_ptr<NavMesh> mesh = build.get();
        polygons = mesh ? mesh->polygonCount() : -1;
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuildTown)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PathQueryAcrossTown(benchmark::State& state) {
    const std::shared_ptr<NavMesh> mesh = NavMesh::build(town(), NavSettings{});
    Sequence random;
    // From a street near one side of the map (x = -80, between the first two rows of
    // buildings) to one near the other (x = 80).
    std::vector<std::pair<Vector3, Vector3>> trips(256);
    for (auto& [a, b] : trips) {
        a = {-80, 0, -95 + 190 * random.next()};
        b = {80, 0, -95 + 190 * random.next()};
    }
    std::vector<Vector3> corners;
    size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = trips[i++ % trips.size()];
        benchmark::DoNotOptimize(mesh->findPath(a, b, corners));
    }
}
BENCHMARK(BM_PathQueryAcrossTown)->Unit(benchmark::kMicrosecond);

// The test arena's grounds with the bot and twelve enemies among six crates with their cover
// points (tests/scenarios/fpskit/scenes/Battle.json), everyone made too tough to die so that the
// fight goes on: the bot aims, fires and walks, twelve brains see, take cover, peek, go round and
// shoot, the guns cast their rays, the motor sweeps, physics steps.
struct Fight {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::string failure; // why the scene did not load, "" when it did
    Fight() {
        Random::seed(1);
        SceneManager::setReproducibleAsync(true);
        SceneManager::setSceneDirectory(std::string(VH_SOURCE_DIR) + "/tests/scenarios/fpskit/scenes");
        failure = bench::loadScene("Battle");
        if (!failure.empty()) return;
        world->forEach<EnemyVitals>([](EnemyVitals& e) { e.hitPoints = 1e9f; });
        auto* player = world->findFirst<PlayerVitals>();
        player->maxHitPoints = player->hitPoints = 1e9f;
        world->forEach<Gun>([](Gun& g) { g.reserve = 1 << 30; });
        world->runFrames(120); // the mesh is built, the fight is on
    }
};

void BM_ArenaFrameTwelveEnemiesAgainstTheBot(benchmark::State& state) {
    Fight fight;
    if (!fight.failure.empty()) {
        state.SkipWithError(fight.failure.c_str());
        return;
    }
    int brains = 0;
    fight.world->forEach<EnemyBrain>([&](EnemyBrain&) { ++brains; });
    for (auto _ : state) fight.world->runFrame();
    int engaged = 0, inCover = 0, flanking = 0;
    fight.world->forEach<EnemyBrain>([&](EnemyBrain& b) {
        engaged += b.engaged;
        inCover += b.state == EnemyState::Cover;
        flanking += b.state == EnemyState::Flank;
    });
    state.counters["enemies"] = brains;
    state.counters["engaged"] = engaged;
    state.counters["inCover"] = inCover;
    state.counters["flanking"] = flanking;
}
BENCHMARK(BM_ArenaFrameTwelveEnemiesAgainstTheBot)->Unit(benchmark::kMicrosecond);

} // namespace
