// The game in a window at 1280 × 720 on the software GL, under whatever display there is (Xvfb
// in CI): one whole frame of the desktop host (events, the world's frame, sound, the picture
// drawn and shown, the swap) in the main menu, in each map's busiest level (its tenth, the bot
// fighting every enemy, as maps_bench) and in the helicopter scene (goal: at most 16.7 ms), and
// the frames from a key press and from a captured mouse's movement to a changed picture in the
// helicopter and in a level (goal: 1, the next frame). Without a display the benchmarks say so
// and skip.
#include "desktop/host/desktop_host.h"
#include "desktop/host/desktop_script_host.h"
#include "desktop/host/window.h"
#include "engine/engine.h"
#include "render/camera.h"
#include "render/quality.h"
#include "render/texture.h"
#include "storage/data_centre.h"

#include "busiest_level.h"
#include "load_scene.h"
#include "process_time.h"
#include "scratch_data.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// One window for the whole run, on a scratch data folder: a display server may reset when its
// last client goes, and a window opened during the reset finds no display.
struct Windowed {
    bench::ScratchData data{"desktop"};
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::desktop::DesktopHost> host;
    std::string why;
    static inline bool captureMouse = false; // the mouse held for looking, as in a level played

    Windowed() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        Vornhollow::DataCentre::resetForTests();
        world = std::make_unique<engine::World>();
        engine::SceneManager::setSceneDirectory(std::string(VH_SOURCE_DIR) + "/scenes");
        engine::Camera::setDrawing(true);
        engine::desktop::HostHooks hooks;
        hooks.wantsPointerCapture = [] { return captureMouse; };
        host = std::make_unique<engine::desktop::DesktopHost>(std::move(hooks));
        engine::desktop::WindowOptions options;
        options.vsync = false; // the frame's own time, not the display's
        why = host->open(options);
    }
    ~Windowed() {
        host.reset();
        world.reset();
    }
    void frame() { host->frame(*world, 1.0f / 60.0f); }

    // The window showing the scene (map 1..3: that map's busiest fight), or null (and the
    // benchmark skipped) without a display or when the scene did not load.
    static Windowed& opened() {
        static Windowed w;
        return w;
    }

    static Windowed* showing(benchmark::State& state, const std::string& scene, int map = 0) {
        Windowed& w = opened();
        if (!w.why.empty()) {
            state.SkipWithError(("no window: " + w.why).c_str());
            return nullptr;
        }
        const std::string failure = map ? bench::startBusiestFight(*w.world, map) : bench::loadScene(scene);
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            return nullptr;
        }
        for (int i = 0; i < 30; ++i) w.frame(); // loaded, drawn once, caches warm
        return &w;
    }
};

void windowFrame(benchmark::State& state, const std::string& scene, int map = 0) {
    Windowed* w = Windowed::showing(state, scene, map);
    if (!w) return;
    const double before = bench::processMilliseconds();
    for (auto _ : state) w->frame();
    // What a frame costs on an idle machine, whatever else runs beside the benchmark.
    state.counters["cpu_ms_all_threads"] =
        (bench::processMilliseconds() - before) / static_cast<double>(state.iterations());
}

void BM_WindowFrameMainMenu(benchmark::State& state) {
    windowFrame(state, "MainMenu");
}
BENCHMARK(BM_WindowFrameMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

// At each tier (0 low, 1 medium, 2 high; 3 the one the game picks at a first start on this
// machine, its name in the label).
void BM_WindowFrameBusiestLevel(benchmark::State& state) {
    Windowed::opened(); // its context first: the measurement draws offscreen beside it
    const auto tier = state.range(1) < 3 ? static_cast<engine::QualityTier>(state.range(1))
                                         : engine::RenderQuality::measure(1280, 720);
    engine::RenderQuality::setOverride(tier);
    windowFrame(state, "", static_cast<int>(state.range(0)));
    engine::RenderQuality::setOverride(std::nullopt);
    state.SetLabel(engine::RenderQuality::name(tier));
}
BENCHMARK(BM_WindowFrameBusiestLevel)
    ->ArgNames({"map", "tier"})
    ->ArgsProduct({{1, 2, 3}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_WindowFrameHelicopter(benchmark::State& state) {
    windowFrame(state, "Helicopter");
}
BENCHMARK(BM_WindowFrameHelicopter)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's picture in a rectangle from its top left.
std::vector<engine::Color32> windowArea(Windowed& w, int x, int y, int width, int height) {
    const auto picture = w.host->window().readPixels(); // rows bottom up
    std::vector<engine::Color32> pixels;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            pixels.push_back(picture->GetPixel32(x + col, picture->height() - 1 - (y + row)));
    return pixels;
}

size_t changedPixels(const std::vector<engine::Color32>& a, const std::vector<engine::Color32>& b) {
    size_t changed = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) ++changed;
    return changed;
}

// A key sent through SDL's event queue; frames are run until the picture in a rectangle of the
// window (from the top left) changes. 1 is the next frame.
void keyToScreen(benchmark::State& state, Windowed& w, engine::KeyCode key, int x, int y, int width,
                 int height) {
    // The script host sends keys through SDL's event queue as a player's would.
    engine::desktop::DesktopScriptHost keys(*w.host, *w.world);
    auto area = [&] { return windowArea(w, x, y, width, height); };
    auto same = [](const std::vector<engine::Color32>& a, const std::vector<engine::Color32>& b) {
        return changedPixels(a, b) == 0;
    };
    double frames = 0, presses = 0;
    for (auto _ : state) {
        const std::vector<engine::Color32> before = area();
        keys.pressKey(key);
        int n = 0;
        do {
            keys.runFrames(*w.world, 1);
            ++n;
        } while (same(area(), before) && n < 10);
        frames += n;
        ++presses;
        keys.runFrames(*w.world, 40); // the key goes up, the gun is ready again
    }
    state.counters["frames"] = frames / presses;
}

// C, the helicopter's camera switch, seen at the screen's centre.
void BM_KeyToScreenFramesHelicopter(benchmark::State& state) {
    if (Windowed* w = Windowed::showing(state, "Helicopter"))
        keyToScreen(state, *w, engine::KeyCode::C, 640, 360, 1, 1);
}
BENCHMARK(BM_KeyToScreenFramesHelicopter)->Iterations(6)->UseRealTime();

// LeftControl in the first level, the fire key: a shot, and the HUD's ammunition count ("12/72")
// goes down. (The level moves on its own, so only the count's box is watched.)
void BM_KeyToScreenFramesLevel(benchmark::State& state) {
    if (Windowed* w = Windowed::showing(state, "MyGameScene1"))
        keyToScreen(state, *w, engine::KeyCode::LeftControl, 1170, 335, 100, 32);
}
BENCHMARK(BM_KeyToScreenFramesLevel)->Iterations(6)->UseRealTime();

// A captured mouse moved 150 counts (10 degrees at the default sensitivity) through SDL's event
// queue; frames are run until most of a band of the ground left of the centre has changed (the
// level's own movement changes only a little of it). 1 is the next frame.
void BM_MouseToScreenFramesLevel(benchmark::State& state) {
    Windowed* w = Windowed::showing(state, "MyGameScene1");
    if (!w) return;
    Windowed::captureMouse = true;
    w->frame(); // captured from here on
    engine::desktop::DesktopScriptHost frames(*w->host, *w->world);
    auto area = [&] { return windowArea(*w, 100, 520, 400, 60); };
    auto mostlyChanged = [](const std::vector<engine::Color32>& a, const std::vector<engine::Color32>& b) {
        return changedPixels(a, b) * 2 > a.size();
    };
    double total = 0, moves = 0;
    int sign = 1;
    for (auto _ : state) {
        const std::vector<engine::Color32> before = area();
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = w->host->window().id();
        e.motion.xrel = 150 * sign;
        SDL_PushEvent(&e);
        sign = -sign; // back and forth, so the view stays on the same ground
        int n = 0;
        do {
            frames.runFrames(*w->world, 1);
            ++n;
        } while (!mostlyChanged(area(), before) && n < 10);
        total += n;
        ++moves;
        frames.runFrames(*w->world, 5);
    }
    Windowed::captureMouse = false;
    w->frame();
    state.counters["frames"] = total / moves;
}
BENCHMARK(BM_MouseToScreenFramesLevel)->Iterations(6)->UseRealTime();

} // namespace
