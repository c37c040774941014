// The helicopter over the terrain of the "Helicopter" scene, flown by the autopilot along its
// flight plan: simulated seconds per wall second with the terrain picture off (goal: at least
// 1000 times real time at the scene's physics step of 0.02 s) and on, the heap allocations of a
// step (goal: none), and one frame of the terrain picture, 40 rays and the upload (goal: at most
// 20 µs). Flown by the pilot's keys with full assists instead: simulated seconds per wall second
// (goal: at least 1000 times real time), the heap allocations of a step (goal: none) and one step
// of the assists (goal: at most 2 µs).
#include "engine/engine.h"
#include "helicopter/autopilot/flight_autopilot.h"
#include "helicopter/crash/crash_monitor.h"
#include "helicopter/pilot/pilot_controls.h"
#include "helicopter/setup/helicopter_setup.h"
#include "helicopter/taws/taws_image_controller.h"
#include "input/input.h"

#include "heap_counter.h"
#include "helicopter_scene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace Rotavex::HelicopterSimulation;
constexpr float Step = 0.02f;
constexpr int StepsPerSecond = 50;

// The scene loaded with the autopilot flying the plan; restarted before the flight ends, so
// that every measured second is flown rather than spent on the pad.
struct Flight {
    std::unique_ptr<engine::World> world;
    HelicopterSetup* root = nullptr;
    TawsImageController* taws = nullptr;
    int flown = 0;       // simulated seconds since the start
    std::string failure; // why the scene is not flying, "" while it is

    explicit Flight(bool picture) { start(picture); }
    void start(bool picture) {
        world.reset();
        world = std::make_unique<engine::World>();
        engine::Time::setFixedDeltaTime(Step);
        world->setFrameStep(Step);
        root = nullptr;
        taws = nullptr;
        failure = bench::loadHelicopterScene();
        if (!failure.empty()) return;
        root = world->findFirst<HelicopterSetup>();
        if (!root) {
            failure = "the \"Helicopter\" scene has no helicopter";
            return;
        }
        root->getComponent<FlightAutopilot>()->mode = FlightAutopilot::Mode::Plan;
        taws = root->getComponent<TawsImageController>();
        taws->setEnabled(picture);
        // The simulation alone: the cockpit displays are bench/cockpit_bench.cpp's.
        if (engine::GameObject* cockpit = world->findByPath("Cockpit")) cockpit->setActive(false);
        world->runFrames(30 * StepsPerSecond); // off the pad and on the way
        flown = 30;
    }
    bool ok() const {
        return root && root->getComponent<FlightAutopilot>()->phase != FlightAutopilot::Phase::Idle;
    }
};

void flySeconds(benchmark::State& state, bool picture) {
    Flight flight(picture);
    if (!flight.failure.empty()) {
        state.SkipWithError(flight.failure.c_str());
        return;
    }
    long long allocations = 0;
    for (auto _ : state) {
        if (flight.flown >= 420) {
            state.PauseTiming();
            flight.start(picture);
            state.ResumeTiming();
            if (!flight.failure.empty()) {
                state.SkipWithError(flight.failure.c_str());
                return;
            }
        }
        const long long before = heap::allocations();
        flight.world->runFrames(StepsPerSecond);
        allocations += heap::allocations() - before;
        ++flight.flown;
    }
    if (!flight.ok()) state.SkipWithError("the autopilot is not flying");
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * StepsPerSecond);
}

// One simulated second (50 steps and frames) per iteration; x_real_time is simulated seconds per
// wall second.
void BM_FlightTerrainPictureOff(benchmark::State& state) {
    flySeconds(state, false);
}
BENCHMARK(BM_FlightTerrainPictureOff)->Unit(benchmark::kMillisecond);

void BM_FlightTerrainPictureOn(benchmark::State& state) {
    flySeconds(state, true);
}
BENCHMARK(BM_FlightTerrainPictureOn)->Unit(benchmark::kMillisecond);

// One frame of the terrain picture: a bearing's 40 rays at the 1 NM range, and the upload.
void BM_TerrainPictureFrame(benchmark::State& state) {
    Flight flight(true);
    if (!flight.failure.empty()) {
        state.SkipWithError(flight.failure.c_str());
        return;
    }
    TawsImageController& taws = *flight.taws;
    taws.setEnabled(false); // the frames leave it alone: the benchmark paints
    if (!taws.generatedImage || !(taws.visibleRange > 0)) {
        state.SkipWithError("the terrain picture did not start");
        return;
    }
    float azimuth = 0;
    const long long before = heap::allocations();
    for (auto _ : state) {
        taws.updateAzimuth(azimuth);
        azimuth = azimuth >= 90 ? 0.0f : azimuth + 0.9f;
    }
    state.counters["allocs"] =
        static_cast<double>(heap::allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TerrainPictureFrame)->Unit(benchmark::kMicrosecond);

// The pilot's keys with full assists: W lifts off to about 50 ft, then the up arrow held and the
// pedal stick a little right fly a wide circle at 70 knots over the valley, the height held
// above the ground.
struct PilotedFlight {
    std::unique_ptr<engine::World> world;
    HelicopterSetup* root = nullptr;
    PilotControls* pilot = nullptr;
    CrashMonitor* crash = nullptr;
    int flown = 0;
    std::string failure; // why it is not flying, "" while it is

    PilotedFlight() { start(); }
    void start() {
        world.reset();
        world = std::make_unique<engine::World>();
        engine::Time::setFixedDeltaTime(Step);
        world->setFrameStep(Step);
        root = nullptr;
        pilot = nullptr;
        crash = nullptr;
        failure = bench::loadHelicopterScene();
        if (!failure.empty()) return;
        root = world->findFirst<HelicopterSetup>();
        pilot = root ? root->getComponent<PilotControls>() : nullptr;
        crash = root ? root->getComponent<CrashMonitor>() : nullptr;
        if (!pilot || !crash) {
            failure = "the \"Helicopter\" scene has no helicopter with PilotControls and a CrashMonitor";
            return;
        }
        if (engine::GameObject* cockpit = world->findByPath("Cockpit")) cockpit->setActive(false);
        world->runFrames(5 * StepsPerSecond);
        pilot->assistLevel = AssistLevel::Full; // whatever the machine's settings say
        engine::Input::setAxis(pilot->collectiveKeysAxis, 1);
        world->runFrames(180);
        engine::Input::setAxis(pilot->collectiveKeysAxis, 0);
        world->runFrames(10 * StepsPerSecond);
        engine::Input::setAxis(pilot->cyclicYKeysAxis, 1);
        engine::Input::setAxis(pilot->pedalsStickAxis, 0.3f);
        world->runFrames(30 * StepsPerSecond);
        flown = 45;
        if (!ok()) failure = "the piloted flight crashed or the pilot let go";
    }
    bool ok() const { return pilot && crash && pilot->inCommand && !crash->crashed; }
};

void BM_FlightAssistsOn(benchmark::State& state) {
    PilotedFlight flight;
    long long allocations = 0;
    for (auto _ : state) {
        if (!flight.failure.empty()) break;
        if (flight.flown >= 300) {
            state.PauseTiming();
            flight.start();
            state.ResumeTiming();
            continue;
        }
        const long long before = heap::allocations();
        flight.world->runFrames(StepsPerSecond);
        allocations += heap::allocations() - before;
        ++flight.flown;
        if (!flight.ok()) flight.failure = "the piloted flight crashed or the pilot let go";
    }
    if (!flight.failure.empty()) {
        state.SkipWithError(flight.failure.c_str());
        return;
    }
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * StepsPerSecond);
}
BENCHMARK(BM_FlightAssistsOn)->Unit(benchmark::kMillisecond);

// One step of the assists at full, in that circle: the laws' sense of the attitude and the
// controls for the pilot's commands (the state does not move between steps here).
void BM_AssistStep(benchmark::State& state) {
    PilotedFlight flight;
    if (!flight.failure.empty()) {
        state.SkipWithError(flight.failure.c_str());
        return;
    }
    StabilityAssist assist;
    assist.bind(*flight.root->gameObject());
    PilotInput input;
    PilotDevices keys;
    keys.keys.cyclicY = 1;
    keys.sticks.pedals = 0.3f;
    input.step(keys, {}, Step);
    AssistSense sense;
    sense.overGround = true;
    sense.heightAboveGround = 15;
    const long long before = heap::allocations();
    for (auto _ : state) {
        const ControlSet c = assist.step(AssistLevel::Full, input, sense, Step);
        benchmark::DoNotOptimize(c);
    }
    state.counters["allocs"] =
        static_cast<double>(heap::allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AssistStep)->Unit(benchmark::kMicrosecond);

} // namespace
