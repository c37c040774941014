// One frame of the busiest level of each map (the tenth), with the kit's bot on the player
// fighting it: the whole mission runs (referee, HUD, minimap, health, tutorial guide), every
// brain sees, chases and shoots, the bot aims, fires and walks, the guns cast their rays, the
// motor sweeps, physics steps. Everyone is made too tough to die, so the fight goes on for as
// long as the benchmark runs, and every enemy of the level is drawn into it. Goal: 2 ms a frame.
#include "ads/ad_simulator.h"
#include "engine/engine.h"
#include "fpskit/fpskit.h"
#include "storage/data_centre.h"

#include "busiest_level.h"
#include "scratch_data.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Vornhollow;

struct Fight {
    bench::ScratchData data{"maps"};
    std::unique_ptr<engine::World> world;
    std::string failure; // why the fight did not start, "" when it did

    explicit Fight(int map) {
        ads::AdSimulator::reset();
        engine::Application::setHeadless(true);
        DataCentre::resetForTests();
        world = std::make_unique<engine::World>();
        world->setFrameStep(1.0f / 60);
        failure = bench::startBusiestFight(*world, map);
    }
    ~Fight() {
        world.reset();
        ads::AdSimulator::reset();
        DataCentre::resetForTests();
    }
};

void BM_BusiestLevelFrameWithTheBotFighting(benchmark::State& state) {
    Fight fight(static_cast<int>(state.range(0)));
    if (!fight.failure.empty()) {
        state.SkipWithError(fight.failure.c_str());
        return;
    }
    for (auto _ : state) fight.world->runFrame();
    int enemies = 0, fighting = 0;
    fight.world->forEach<fpskit::EnemyBrain>([&](fpskit::EnemyBrain& b) {
        ++enemies;
        fighting += b.engaged || b.state == fpskit::EnemyState::Alert;
    });
    state.counters["enemies"] = enemies;
    state.counters["fighting"] = fighting;
}
BENCHMARK(BM_BusiestLevelFrameWithTheBotFighting)
    ->ArgName("map")
    ->DenseRange(1, 3)
    ->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// A cover query of the busiest level of the map with the most cover (Dust, some 400 points), from
// each enemy's place against the player: with the level's kept answers (warm), and with none
// (cold: every ray cast again, a fight that has moved). A brain asks at most every half second.
void BM_CoverQueryOnTheBusiestLevel(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    Fight fight(3);
    if (!fight.failure.empty()) {
        state.SkipWithError(fight.failure.c_str());
        return;
    }
    std::vector<engine::Vector3> from;
    fight.world->forEach<fpskit::EnemyBrain>(
        [&](fpskit::EnemyBrain& b) { from.push_back(b.transform().position()); });
    const engine::Vector3 player = fight.world->findFirst<fpskit::PlayerVitals>()->transform().position();
    fpskit::Tactics& tactics = *fpskit::Tactics::current();
    size_t i = 0;
    int found = 0;
    for (auto _ : state) {
        fpskit::CoverQuery q;
        q.from = from[i % from.size()];
        q.threat = player + engine::Vector3{0, 1.6f, 0};
        q.asker = &q;
        if (cold) tactics.forgetAnswers();
        found += tactics.findCover(q) >= 0;
        ++i;
    }
    state.counters["points"] = static_cast<double>(tactics.cover().size());
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CoverQueryOnTheBusiestLevel)->ArgName("cold")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

} // namespace
