// The cockpit displays of the "Helicopter" scene while the autopilot flies its plan: one frame
// of the round robin at 60 frames per second with every display drawn (goal: at most 1 ms a
// frame), with the number of elements it draws a frame and each element's redraws a second;
// each display element drawn once; the three displays composed into pictures, as
// `vornhollow fly --displays` does.
#include "cockpit/framework/display_pictures.h"
#include "cockpit/framework/mfd_renderer_controller.h"
#include "engine/engine.h"
#include "helicopter/autopilot/flight_autopilot.h"
#include "helicopter/setup/helicopter_setup.h"
#include "render/camera.h"

#include "heap_counter.h"
#include "helicopter_scene.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Rotavex::MFD::MfdRendererController;

// The controller, driven by the benchmark instead of the world so that only its frame is timed.
class TimedController : public MfdRendererController {
    VH_COMPONENT(TimedController, MfdRendererController)
public:
    void bind() { start(); }
    void frame() { update(); }
};

// The scene a minute into the plan, at 60 frames per second, the scene's own controller off and
// a timed one in its place.
struct Cockpit {
    std::unique_ptr<engine::World> world;
    TimedController* controller = nullptr;
    std::string failure; // why there is no controller to time

    Cockpit() {
        world = std::make_unique<engine::World>();
        engine::Time::setFixedDeltaTime(0.02f);
        world->setFrameStep(1.0f / 60);
        engine::Camera::setDrawing(false);
        failure = bench::loadHelicopterScene();
        auto* root = world->findFirst<Rotavex::HelicopterSimulation::HelicopterSetup>();
        auto* own = world->findFirst<MfdRendererController>();
        if (failure.empty() && (!root || !own))
            failure = "the \"Helicopter\" scene has no helicopter with displays";
        if (!failure.empty()) return;
        root->getComponent<Rotavex::HelicopterSimulation::FlightAutopilot>()->mode =
            Rotavex::HelicopterSimulation::FlightAutopilot::Mode::Plan;
        world->runFrames(60 * 60);
        own->setEnabled(false);
        controller = own->gameObject()->addComponent<TimedController>();
        controller->setEnabled(false); // the world leaves it alone
        controller->refreshRateTarget = own->refreshRateTarget;
        controller->hcSetup = own->hcSetup;
        controller->bind();
        engine::Camera::setDrawing(true);
    }
    // The rest of a frame, untimed: the simulation, the terrain picture, the game clock.
    void advance() {
        engine::Camera::setDrawing(false);
        world->runFrame();
        engine::Camera::setDrawing(true);
    }
};

void BM_RoundRobinFrame(benchmark::State& state) {
    Cockpit cockpit;
    if (!cockpit.controller) {
        state.SkipWithError(cockpit.failure.c_str());
        return;
    }
    TimedController& c = *cockpit.controller;
    for (int i = 0; i < 120; ++i) { // settle the count
        cockpit.advance();
        c.frame();
    }
    const auto& renderers = c.renderers;
    // Pictures drawn: an element with no camera (one that only moves widgets) draws none.
    auto pictures = [&renderers] {
        long long n = 0;
        for (const auto& r : renderers)
            if (r->cam) n += r->cam->renderCount();
        return n;
    };
    double drawing = 0;
    for (const auto& r : renderers) drawing += r->cam ? 1 : 0;
    const long long drawsBefore = pictures();
    long long allocations = 0;
    const float timeBefore = engine::Time::time();
    for (auto _ : state) {
        state.PauseTiming();
        cockpit.advance();
        state.ResumeTiming();
        const long long before = heap::allocations();
        c.frame();
        allocations += heap::allocations() - before;
    }
    const long long draws = pictures() - drawsBefore;
    const double frames = static_cast<double>(state.iterations());
    const double seconds = engine::Time::time() - timeBefore;
    state.counters["elements"] = static_cast<double>(renderers.size());
    state.counters["drawn_per_frame"] = static_cast<double>(draws) / frames;
    state.counters["redraws_per_element_per_s"] = static_cast<double>(draws) / drawing / seconds;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_RoundRobinFrame)->Unit(benchmark::kMicrosecond);

// Each element's render(): its widgets brought up to date and one picture of its canvas.
void BM_DisplayElement(benchmark::State& state) {
    Cockpit cockpit;
    if (!cockpit.controller) {
        state.SkipWithError(cockpit.failure.c_str());
        return;
    }
    const auto& renderers = cockpit.controller->renderers;
    const size_t index = static_cast<size_t>(state.range(0));
    if (index >= renderers.size()) {
        state.SkipWithError("no such element");
        return;
    }
    for (const auto& r : renderers) r->render(); // every surface has a picture
    Rotavex::MFD::BaseMfdRenderer& element = *renderers[index];
    state.SetLabel(element.gameObject()->name());
    for (auto _ : state) element.render();
}
BENCHMARK(BM_DisplayElement)->DenseRange(0, 11)->Unit(benchmark::kMicrosecond);

// The three displays as pictures: every element drawn, then each panel composed.
void BM_DisplayPictures(benchmark::State& state) {
    Cockpit cockpit;
    if (!cockpit.controller) {
        state.SkipWithError(cockpit.failure.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Rotavex::MFD::drawDisplays(*cockpit.controller));
}
BENCHMARK(BM_DisplayPictures)->Unit(benchmark::kMillisecond);

} // namespace
