// vornhollow fly: the "Helicopter" scene headless, as fast as the machine allows, flown by the
// autopilot or a controls table; a summary, and optionally telemetry, a plot and the cockpit
// displays as pictures. A crash ends the flight: the outputs hold it up to the crash, and the
// command fails with what happened.
#include "app/fly/fly.h"

#include "app/commands.h"
#include "app/fly/fly_controls.h"
#include "app/fly/fly_displays.h"
#include "app/fly/fly_plot.h"
#include "app/registry.h"
#include "engine/core/files.h"
#include "engine/core/portable/float_chars.h"
#include "engine/engine.h"
#include "helicopter/autopilot/flight_autopilot.h"
#include "helicopter/autopilot/flight_recorder.h"
#include "helicopter/controls/flight_controls_position_controller.h"
#include "helicopter/crash/crash_monitor.h"
#include "helicopter/rotor/rotor_model.h"
#include "helicopter/setup/helicopter_setup.h"
#include "input/input.h"
#include "render/camera.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <utility>

namespace vornhollow::app {

namespace {
using Rotavex::HelicopterSimulation::FlightAutopilot;
using Rotavex::HelicopterSimulation::FlightRecorder;
using Rotavex::HelicopterSimulation::FlightSample;
using Rotavex::HelicopterSimulation::HelicopterSetup;
namespace units = Rotavex::HelicopterSimulation::RotorModel;

constexpr const char* Usage =
    "usage: vornhollow fly [--seconds N] [--autopilot hover|plan|land|off] [--controls FILE.csv]\n"
    "                      [--telemetry FILE.csv [--every N]] [--plot FILE.png] [--dt S] [--seed N]\n"
    "                      [--displays DIR [--displays-every S]]";
constexpr const char* SceneName = "Helicopter";

// What the command line asked for; parse fills it and checks the ranges. The defaults make a
// flight of 600 s in steps of 0.02 s, that is 30000 steps.
struct Options {
    double seconds = 600;
    // Unset differs from "off": without a choice, runFly flies the plan, or leaves the autopilot
    // off when a controls file is given.
    std::optional<std::string> autopilot;
    std::string controls, telemetry, plot, displays;
    int every = 1;
    double displaysEvery = 0; // 0: the displays only at the end
    float dt = 0.02f;
    uint64_t seed = 1;
    // An empty path later means that the output is not wanted, so the path alone cannot tell
    // `--plot ""` from no --plot at all. runFly looks here to refuse the first.
    std::set<std::string> seen; // the options given, empty values included
    bool given(const std::string& option) const { return seen.count(option) != 0; }
};

// A failure of the flight (1) or a bad input file or output (2): said without the usage.
int failure(const std::string& what, int code = 1) {
    return commandError("fly", what, code);
}
int inputError(const std::string& what) {
    return failure(what, 2);
}

std::string fixed(double v, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// The whole text has to be the number: for "10s" the conversion stops at the s, short of the end,
// and the result is false. `out` may have been set by then, so it counts only on true.
template <class T> bool parseNumber(const std::string& text, T& out) {
    const auto r = engine::fromChars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Empty on success, else what is wrong.
std::string parse(const std::vector<std::string>& args, Options& o) {
    // Options come in pairs, so the value is taken here by the second step of i, whatever it looks
    // like: in `--plot --dt` the file name is "--dt". An option given twice keeps the last value.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) return "unexpected " + a;
        if (i + 1 >= args.size()) return a + " needs a value";
        const std::string& v = args[++i];
        o.seen.insert(a);
        if (a == "--seconds") {
            // Written as !(x > 0) rather than x <= 0 because a NaN makes both comparisons false:
            // this way it is refused, the other way it would pass.
            if (!parseNumber(v, o.seconds) || !(o.seconds > 0) || o.seconds > 86400)
                return "--seconds needs a number of seconds above 0 (at most a day), got " + v;
        } else if (a == "--autopilot") {
            if (v != "hover" && v != "plan" && v != "land" && v != "off")
                return "--autopilot is one of hover, plan, land, off; got " + v;
            o.autopilot = v;
        } else if (a == "--controls") {
            o.controls = v;
        } else if (a == "--telemetry") {
            o.telemetry = v;
        } else if (a == "--every") {
            if (!parseNumber(v, o.every) || o.every < 1)
                return "--every needs a whole number of steps above 0, got " + v;
        } else if (a == "--plot") {
            o.plot = v;
        } else if (a == "--displays") {
            o.displays = v;
        } else if (a == "--displays-every") {
            if (!parseNumber(v, o.displaysEvery) || !(o.displaysEvery > 0) || o.displaysEvery > 86400)
                return "--displays-every needs a number of seconds above 0 (at most a day), got " + v;
        } else if (a == "--dt") {
            if (!parseNumber(v, o.dt) || !(o.dt >= 0.001f) || o.dt > 0.1f)
                return "--dt needs a physics step of 0.001 to 0.1 seconds, got " + v;
        } else if (a == "--seed") {
            if (!parseNumber(v, o.seed)) return "--seed needs a whole number, got " + v;
        } else {
            return "unknown option " + a;
        }
    }
    // Checks between options wait until the whole line is read, so the order of the options does
    // not matter.
    if (o.displaysEvery > 0 && !o.given("--displays")) return "--displays-every needs --displays DIR";
    // Each picture then comes from a step of its own, so no two share a name.
    if (o.displaysEvery > 0 && o.displaysEvery < o.dt)
        return "--displays-every needs at least one physics step (" + fixed(o.dt, 3) + " s), got " +
               args[std::find(args.begin(), args.end(), "--displays-every") - args.begin() + 1];
    if (!o.controls.empty() && o.autopilot && *o.autopilot != "off")
        return "--controls flies the helicopter itself: it cannot be combined with --autopilot " +
               *o.autopilot;
    return {};
}

// An output that cannot take the file stops the command before the flight rather than after it.
std::string checkOutput(const char* option, const std::string& path) {
    const std::string problem = engine::outputFileProblem(path);
    if (problem.empty()) return {};
    return path.empty() ? std::string(option) + " needs a file name"
                        : "cannot write " + path + ": " + problem;
}

// A state no flight can have: the simulation has broken down, and the rest would be noise.
bool finite(const FlightSample& s) {
    const float values[] = {
        s.position.x,        s.position.y, s.position.z, s.velocity.x, s.velocity.y,    s.velocity.z,
        s.heading,           s.pitch,      s.bank,       s.airspeed,   s.verticalSpeed, s.engineSpeed,
        s.physicsRotorSpeed, s.actualLift, s.fuel,       s.mass};
    return std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); });
}

// The errors logged so far, on stderr; how many.
int printLoggedErrors() {
    // Each call goes through the whole log again and does not empty it. runFly stops when the
    // count after loading is above zero, so the call after the flight reports errors of the flight
    // alone.
    int errors = 0;
    for (const auto& line : engine::Log::lines())
        if (line.level == engine::LogLevel::Error) {
            std::fprintf(stderr, "vornhollow: fly: %s\n", line.text.c_str());
            ++errors;
        }
    return errors;
}

FlightAutopilot::Mode modeNamed(const std::string& name) {
    if (name == "hover") return FlightAutopilot::Mode::Hover;
    if (name == "plan") return FlightAutopilot::Mode::Plan;
    if (name == "land") return FlightAutopilot::Mode::Land;
    return FlightAutopilot::Mode::Off;
}

// The plot's panels, filled sample by sample.
struct PlotData {
    // Shared by all the traces: add appends one time and one value to each trace, NaN included, so
    // index i means the same sample everywhere.
    std::vector<float> time;
    std::vector<PlotPanel> panels;
    PlotData() {
        // add addresses panels and traces by their position in this list, so a panel put in or
        // moved here needs the indices there changed too.
        panels = {
            {"Height (ft)", {{"above the ground", {}, 0.1, 0.45, 0.8}, {"altitude", {}, 0.55, 0.55, 0.6}}},
            {"Airspeed (kt)", {{"airspeed", {}, 0.85, 0.35, 0.1}}},
            {"Vertical speed (ft/min)", {{"vertical speed", {}, 0.2, 0.6, 0.3}}},
            {"Attitude (deg)", {{"pitch", {}, 0.75, 0.2, 0.5}, {"bank", {}, 0.2, 0.55, 0.75}}},
            {"Engine and rotor (%)",
             {{"engine", {}, 0.85, 0.35, 0.1},
              {"rotor, visual", {}, 0.1, 0.45, 0.8},
              {"rotor, physics", {}, 0.55, 0.55, 0.6}}},
            {"Lift (kN)",
             {{"desired", {}, 0.55, 0.55, 0.6},
              {"actual", {}, 0.1, 0.45, 0.8},
              {"ground effect", {}, 0.2, 0.6, 0.3}}},
            {"Vortex-ring efficiency", {{"efficiency", {}, 0.75, 0.2, 0.5}}},
            {"Fuel (lb)", {{"fuel", {}, 0.85, 0.35, 0.1}}},
        };
    }
    void add(const FlightSample& s) {
        time.push_back(s.time);
        // A value that does not exist is still stored, as NaN: drawPanel lifts the pen there and
        // leaves it out of the panel's range, while skipping it would shift the later values
        // against their times.
        const float nan = std::nanf("");
        auto put = [&](size_t panel, size_t trace, float v) {
            panels[panel].traces[trace].values.push_back(v);
        };
        put(0, 0, s.heightAboveGround >= 0 ? s.heightAboveGround : nan);
        put(0, 1, s.position.y * units::feetPerMetre);
        put(1, 0, s.airspeed);
        put(2, 0, s.verticalSpeed);
        put(3, 0, s.pitch);
        put(3, 1, s.bank);
        put(4, 0, s.engineSpeed);
        put(4, 1, s.visualRotorSpeed);
        put(4, 2, s.physicsRotorSpeed);
        put(5, 0, s.desiredLift / 1000);
        put(5, 1, s.actualLift / 1000);
        put(5, 2, s.groundEffectForce / 1000);
        put(6, 0, s.vortexRingEfficiency);
        put(7, 0, s.fuel);
    }
};

} // namespace

// Works from cheap to costly: the command line, the controls file and the output paths are checked
// first and fail with 2, then the scene is loaded and checked, then flown, and only then are
// telemetry and plot written. Past the input checks, every failure returns 1.
int runFly(const std::vector<std::string>& args, const std::filesystem::path& content) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::puts(Usage);
        return 0;
    }
    Options o;
    if (std::string error = parse(args, o); !error.empty()) return usageError("fly", error, Usage);
    ControlsTable controls;
    if (!o.controls.empty()) {
        std::string error;
        if (!controls.load(o.controls, error)) return inputError(error);
    }
    // Asks given() and not whether the path is empty, so that an empty file name is refused here
    // instead of switching the output off.
    for (const auto& [option, path] : {std::pair{"--telemetry", &o.telemetry}, std::pair{"--plot", &o.plot}})
        if (o.given(option))
            if (std::string error = checkOutput(option, *path); !error.empty()) return inputError(error);
    if (o.given("--displays")) {
        if (o.displays.empty()) return inputError("--displays needs a folder name");
        std::error_code made;
        std::filesystem::create_directories(o.displays, made);
        if (made) return inputError("cannot make the folder " + o.displays + ": " + made.message());
        // The file name only stands in for the pictures, whose names come from the scene and are
        // not known yet; the probe is about the folder.
        if (std::string error =
                checkOutput("--displays", (std::filesystem::path(o.displays) / "display.png").string());
            !error.empty())
            return inputError(error);
    }
    const std::string autopilot = o.autopilot.value_or(o.controls.empty() ? "plan" : "off");

    registerAllClasses();
    // Emptied before the scene loads, so that the count of errors after loading holds nothing from
    // before this run.
    engine::Log::clear();
    engine::Log::setConsole(false);
    engine::Application::setHeadless(true);
    engine::World world;
    engine::Random::seed(o.seed);
    engine::Time::setFixedDeltaTime(o.dt);
    world.setFrameStep(o.dt); // one physics step per frame
    // The display cameras draw only when pictures of the displays are written.
    engine::Camera::setDrawing(false);
    engine::SceneManager::setSceneDirectory(content / "scenes");
    if (!engine::SceneManager::loadSceneNow(SceneName)) return failure(engine::SceneManager::lastError());
    // A content error (a height map missing or refused, a bad field) makes another flight than
    // the one asked for: headless, it fails the command.
    if (printLoggedErrors() > 0)
        return failure("the scene \"" + std::string(SceneName) + "\" has errors (above); nothing was flown");
    HelicopterSetup* root = world.findFirst<HelicopterSetup>();
    if (!root) return failure("the scene \"" + std::string(SceneName) + "\" has no HelicopterSetup");
    // A helicopter without the autopilot component can still be flown with "off", by a table or
    // with no input; any other mode needs the component.
    if (auto* pilot = root->getComponent<FlightAutopilot>())
        pilot->mode = modeNamed(autopilot);
    else if (autopilot != "off")
        return failure("the helicopter has no FlightAutopilot to fly " + autopilot);

    // The names used when the helicopter has no position controller. When it has one, its own axis
    // names replace them, so a scene that renames an axis still gets the table's values.
    std::string axes[4] = {"Collective", "Cyclic X", "Cyclic Y", "Pedals"};
    if (auto* hands = root->getComponent<Rotavex::HelicopterSimulation::FlightControlsPositionController>()) {
        axes[0] = hands->collectiveAxis;
        axes[1] = hands->cyclicXAxis;
        axes[2] = hands->cyclicYAxis;
        axes[3] = hands->pedalsAxis;
    }

    FlightRecorder recorder(*root);
    std::string telemetry;
    if (!o.telemetry.empty()) {
        telemetry = FlightRecorder::csvHeader();
        telemetry += '\n';
    }
    PlotData plot;
    FlyDisplays displays(o.displays, o.displaysEvery);
    if (!o.displays.empty())
        if (std::string error = displays.check(); !error.empty()) return failure(error);
    // True when nothing was due or all went well, and also without --displays. On false the
    // message is already printed, so the callers just return 1.
    auto writeDisplays = [&](double time, bool final) {
        std::string error;
        if (o.displays.empty() || displays.writeDue(time, final, error)) return true;
        failure(error);
        return false;
    };
    // Null when the helicopter has no crash monitor: the flight then runs for its full length,
    // whatever it hits.
    const auto* crash = root->getComponent<Rotavex::HelicopterSimulation::CrashMonitor>();
    // Rounded, because dt is a float: 0.1f is slightly above 0.1, so 10 / 0.1f is about
    // 99.9999985, which a plain cast would cut to 99 steps. lround gives 100.
    long steps = std::lround(o.seconds / o.dt);
    const auto wallStart = std::chrono::steady_clock::now();
    for (long step = 1; step <= steps; ++step) {
        if (!controls.empty()) {
            // The axes set now are read in the next frame, which runs the step ending at this time.
            const ControlsRow& row = controls.at(static_cast<double>(step - 1) * o.dt);
            engine::Input::setAxis(axes[0], row.collective);
            engine::Input::setAxis(axes[1], row.cyclicX);
            engine::Input::setAxis(axes[2], row.cyclicY);
            engine::Input::setAxis(axes[3], row.pedals);
        }
        world.runFrame();
        // Taken at every step, also those --every leaves out, so that the summary and the check
        // for a broken state do not depend on --every.
        const FlightSample s = recorder.sample();
        if (!finite(s))
            return failure(
                "the flight broke down at " + fixed(s.time, 2) +
                " s: its state is no longer a number (position, speed or attitude); nothing was written");
        // With --every 5 the steps 5, 10, 15 and so on are kept. step starts at 1, so the first
        // sample kept is the fifth, and the last step is kept only when it divides evenly.
        if (step % o.every == 0) {
            if (!o.telemetry.empty()) {
                FlightRecorder::appendCsv(s, telemetry);
                telemetry += '\n';
            }
            if (!o.plot.empty()) plot.add(s);
        }
        // Called for each step; writeDue decides whether a picture is due. The time is step times
        // dt, not a running sum, so rounding errors do not pile up.
        if (!writeDisplays(static_cast<double>(step) * o.dt, false)) return 1;
        if (crash && crash->crashed) {
            // The final pictures and the flown time in the summary are worked out from steps, so
            // it has to be cut to the steps really flown.
            steps = step; // the flight ends here; what it wrote so far is written whole
            break;
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    // The table was gathered in memory and goes out in one piece. A failure here returns at once,
    // so the plot and the final pictures are then not written.
    if (!o.telemetry.empty())
        if (std::string error = engine::writeFileAtomically(o.telemetry, telemetry); !error.empty())
            return failure("cannot write " + o.telemetry + ": " + error);
    if (!o.plot.empty()) {
        std::string error;
        const std::string title = "Helicopter, autopilot " + autopilot + ": " + fixed(o.seconds, 0) + " s";
        if (!writeFlightPlot(o.plot, title, plot.time, plot.panels, error)) return failure(error);
    }
    // Also reached after a crash. A periodic picture due at this last step was written in the
    // loop, so this call adds just the ones without a time in their name.
    if (!writeDisplays(static_cast<double>(steps) * o.dt, true)) return 1;

    const FlightRecorder::Summary& sum = recorder.summary();
    const double simulated = static_cast<double>(steps) * o.dt;
    std::printf("flew %s s of \"%s\" (autopilot %s, physics step %s s) in %s s: %s times real time\n",
                fixed(simulated, 1).c_str(), SceneName, autopilot.c_str(), fixed(o.dt, 3).c_str(),
                fixed(wall, 2).c_str(), fixed(wall > 0 ? simulated / wall : 0, 0).c_str());
    std::printf("distance flown: %s km (%s NM)\n", fixed(sum.distanceFlown / 1000, 2).c_str(),
                fixed(sum.distanceFlown / units::metresPerNauticalMile, 2).c_str());
    std::printf("highest point: %s m (%s ft)\n", fixed(sum.highestPoint, 1).c_str(),
                fixed(sum.highestPoint * units::feetPerMetre, 0).c_str());
    std::printf("fuel used: %s lb\n", fixed(sum.fuelUsed, 1).c_str());
    std::printf("waypoints reached: %d of %d\n", sum.waypointsReached, sum.waypointCount);
    if (sum.touchedDown)
        std::printf("touchdown vertical speed: %s ft/min\n", fixed(sum.touchdownVerticalSpeed, 0).c_str());
    else
        std::printf("touchdown vertical speed: none (no touchdown)\n");
    if (!o.displays.empty())
        std::printf("displays: %d pictures written to %s\n", displays.written(), o.displays.c_str());
    if (crash && crash->crashed) {
        auto whole = [](float v) { return std::to_string(std::lround(v)); }; // no "-0"
        // The same sentence goes to stdout as part of the summary and to stderr as the reason of
        // the failure. Logged errors are printed in between and do not change the outcome.
        const std::string what = "crashed at " + fixed(crash->crashTime, 2) + " s: " + crash->cause +
                                 " (at impact: sinking " + whole(crash->impactSinkRate) + " ft/min, " +
                                 whole(crash->impactGroundSpeed) + " kt over the ground, bank " +
                                 whole(crash->impactBank) + "\u00b0, pitch " + whole(crash->impactPitch) +
                                 "\u00b0)";
        std::printf("%s\n", what.c_str());
        printLoggedErrors();
        return failure("the helicopter " + what);
    }
    // Errors logged in a flight that ran to its end still make the command fail, though its
    // outputs are written by now.
    if (const int errors = printLoggedErrors(); errors > 0)
        return failure(std::to_string(errors) + (errors == 1 ? " error" : " errors") +
                       " in the flight (above)");
    return 0;
}

} // namespace vornhollow::app
