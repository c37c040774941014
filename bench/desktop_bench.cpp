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
#include <sys/resource.h>

namespace {

// One window for the whole run, on a scratch data folder: a display server may reset when its
// last client goes, and a window opened during the reset finds no display.
struct Windowed {
    bench::ScratchData data{"desktop"};
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::desktop::DesktopHost> host;
    std::string why;

    Windowed() {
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
    }
    ~Windowed() {
        host.reset();
        world.reset();
    }
    void frame() { host->frame(*world, 1.0f / 60.0f); }

    // The window showing the scene, or null (and the benchmark skipped) without a display.
    static Windowed* showing(benchmark::State& state, const std::string& scene) {
        static Windowed w;
        if (!w.why.empty()) {
            state.SkipWithError(("no window: " + w.why).c_str());
            return nullptr;
        }
        engine::SceneManager::loadSceneNow(scene);
        for (int i = 0; i < 30; ++i) w.frame(); // loaded, drawn once, caches warm
        return &w;
    }
};

// The process's processor time in milliseconds, every thread's: the software GL draws on many.
double processMilliseconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void windowFrame(benchmark::State& state, const std::string& scene) {
    Windowed* w = Windowed::showing(state, scene);
    if (!w) return;
    const double before = processMilliseconds();
    for (auto _ : state) w->frame();
    // What a frame costs on an idle machine, whatever else runs beside the benchmark.
    state.counters["cpu_ms_all_threads"] =
        (processMilliseconds() - before) / static_cast<double>(state.iterations());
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
    Windowed* w = Windowed::showing(state, "Helicopter");
    if (!w) return;
    // The script host sends keys through SDL's event queue as a player's would.
    engine::desktop::DesktopScriptHost keys(*w->host, *w->world);
    auto centre = [&] { return w->host->window().readPixels()->GetPixel32(640, 360); };
    auto same = [](engine::Color32 a, engine::Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    double frames = 0, presses = 0;
    for (auto _ : state) {
        const engine::Color32 before = centre();
        keys.pressKey(engine::KeyCode::C);
        int n = 0;
        do {
            keys.runFrames(*w->world, 1);
            ++n;
        } while (same(centre(), before) && n < 10);
        frames += n;
        ++presses;
        keys.runFrames(*w->world, 2); // the key goes up
    }
    state.counters["frames"] = frames / presses;
}
BENCHMARK(BM_KeyToScreenFrames)->Iterations(6)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
