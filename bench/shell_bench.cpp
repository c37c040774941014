// Level events and menu switches: a broadcast must cost about what a hand-written loop over the
// same receivers costs (the engine keeps per-class lists, so the other objects are never
// visited), and a switch without delay is cheap enough to run every frame.
#include "engine/engine.h"
#include "shell/levels/game_manager.h"
#include "shell/menus/menu_manager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class CountingReceiver : public Vornhollow::GameController {
    VH_COMPONENT(CountingReceiver, Vornhollow::GameController)
public:
    int completes = 0;
    void OnLevelComplete() override { ++completes; }
};

class ScreenOne : public Vornhollow::IMenuController {
    VH_COMPONENT(ScreenOne, Vornhollow::IMenuController)
};
class ScreenTwo : public Vornhollow::IMenuController {
    VH_COMPONENT(ScreenTwo, Vornhollow::IMenuController)
};

// 10,000 objects, every tenth with a receiver; the rest carry a transform only.
struct LevelScene {
    LevelScene() {
        world = std::make_unique<engine::World>();
        bus = world->createObject("GameManager")->addComponent<Vornhollow::GameManager>();
        for (int i = 0; i < 10000; ++i) {
            engine::GameObject* object = world->createObject("Object");
            if (i % 10 == 0) receivers.push_back(object->addComponent<CountingReceiver>());
        }
    }
    std::unique_ptr<engine::World> world;
    Vornhollow::GameManager* bus = nullptr;
    std::vector<Vornhollow::GameController*> receivers;
};

void BM_LevelEventBroadcast(benchmark::State& state) {
    LevelScene scene;
    for (auto _ : state) scene.bus->LevelComplete();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.receivers.size()));
}
BENCHMARK(BM_LevelEventBroadcast);

// The same receivers reached by hand; the activity test is the one the broadcast must make too.
void BM_DirectLoopOverReceivers(benchmark::State& state) {
    LevelScene scene;
    for (auto _ : state) {
        for (Vornhollow::GameController* r : scene.receivers)
            if (r->gameObject()->activeInHierarchy()) r->OnLevelComplete();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.receivers.size()));
}
BENCHMARK(BM_DirectLoopOverReceivers);

// One forward switch per iteration, back and forth between two screens, delay 0.
void BM_ForwardSwitchNoDelay(benchmark::State& state) {
    engine::World world;
    auto* manager = world.createObject("MenuManager")->addComponent<Vornhollow::MenuManager>();
    manager->SwitchMenuDelay = 0;
    auto* one = world.createObject("One")->addComponent<ScreenOne>();
    engine::GameObject* twoObject = world.createObject("Two");
    twoObject->setActive(false);
    auto* two = twoObject->addComponent<ScreenTwo>();
    one->LegalMenus = {two};
    two->LegalMenus = {one};
    manager->TopStack = one;
    Vornhollow::IMenuController* from = one;
    Vornhollow::IMenuController* to = two;
    int64_t switches = 0;
    for (auto _ : state) {
        from->SwitchNextMenu(to);
        std::swap(from, to);
        // A frame now and then clears the finished routines, as the game's frames do.
        if (++switches % 256 == 0) {
            state.PauseTiming();
            world.runFrame();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(manager->TopStack.get());
}
BENCHMARK(BM_ForwardSwitchNoDelay);

} // namespace
