// The game in a window at 1280 × 720 on the software GL, under whatever display there is (Xvfb
// in CI): one whole frame of the desktop host (events, the world's frame, sound, the picture
// drawn and shown, the swap) in the main menu and in the helicopter scene (goal: at most
// 16.7 ms), and the frames from a key press to a changed picture (goal: 1, the next frame).
// Without a display the benchmarks say so and skip.
#include "ads/ad_simulator.h"
#include "desktop/desktop_host.h"
#include "desktop/desktop_script_host.h"
#include "desktop/window.h"
#include "economy/register_economy.h"
#include "engine/engine.h"
#include "helicopter/register_helicopter.h"
#include "physics/physics.h"
#include "render/texture.h"
#include "scratch_data.h"
#include "shell/register_shell.h"
#include "storage/register_storage.h"
#include "ui/ui.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// A window showing one scene, on a scratch data folder.
struct Windowed {
    bench::ScratchData data{"desktop"};
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::desktop::DesktopHost> host;
    std::string why;

    explicit Windowed(const std::string& scene) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Log::setConsole(false);
        engine::registerEngineClasses();
        engine::registerUiClasses();
        engine::registerPhysicsClasses();
        Vornhollow::registerStorageMembers();
        Vornhollow::registerShellClasses();
        ads::registerAdSimulatorMembers();
        Vornhollow::registerEconomyClasses();
        Rotavex::registerHelicopterClasses();
        world = std::make_unique<engine::World>();
        engine::SceneManager::setSceneDirectory(std::string(VH_SOURCE_DIR) + "/scenes");
        engine::Camera::setDrawing(true);
        host = std::make_unique<engine::desktop::DesktopHost>(engine::desktop::HostHooks{});
        engine::desktop::WindowOptions options;
        options.vsync = false; // the frame's own time, not the display's
        why = host->open(options);
        if (why.empty()) engine::SceneManager::loadSceneNow(scene);
    }
    ~Windowed() {
        host.reset();
        world.reset();
    }
    void frame() { host->frame(*world, 1.0f / 60.0f); }
};

void windowFrame(benchmark::State& state, const std::string& scene) {
    Windowed w(scene);
    if (!w.why.empty()) {
        state.SkipWithError(("no window: " + w.why).c_str());
        return;
    }
    for (int i = 0; i < 30; ++i) w.frame(); // loaded, drawn once, caches warm
    for (auto _ : state) w.frame();
}

void BM_WindowFrameMainMenu(benchmark::State& state) {
    windowFrame(state, "MainMenu");
}
BENCHMARK(BM_WindowFrameMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WindowFrameHelicopter(benchmark::State& state) {
    windowFrame(state, "Helicopter");
}
BENCHMARK(BM_WindowFrameHelicopter)->Unit(benchmark::kMillisecond)->UseRealTime();

// C, the helicopter's camera switch, sent through SDL's event queue; frames are run until the
// picture at the screen's centre changes. 1 is the next frame.
void BM_KeyToScreenFrames(benchmark::State& state) {
    Windowed w("Helicopter");
    if (!w.why.empty()) {
        state.SkipWithError(("no window: " + w.why).c_str());
        return;
    }
    for (int i = 0; i < 30; ++i) w.frame();
    // The script host sends keys through SDL's event queue as a player's would.
    engine::desktop::DesktopScriptHost keys(*w.host, *w.world);
    auto centre = [&] { return w.host->window().readPixels()->GetPixel32(640, 360); };
    auto same = [](engine::Color32 a, engine::Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    double frames = 0, presses = 0;
    for (auto _ : state) {
        const engine::Color32 before = centre();
        keys.pressKey(engine::KeyCode::C);
        int n = 0;
        do {
            keys.runFrames(*w.world, 1);
            ++n;
        } while (same(centre(), before) && n < 10);
        frames += n;
        ++presses;
        keys.runFrames(*w.world, 2); // the key goes up
    }
    state.counters["frames"] = frames / presses;
}
BENCHMARK(BM_KeyToScreenFrames)->Iterations(6)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
