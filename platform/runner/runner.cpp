/*
 * Plays a script against the engine without a window and turns the outcome into an exit code.
 * runCommand parses the words and reads the script first, so a bad command line ends with 2 before
 * the engine is set up. It then makes a World, lets prepareRun set the engine-wide switches, and
 * hands over to runScript, which plays the text and weighs what went wrong. A host with its own
 * world can call prepareRun and then runScript directly.
 */
#include "runner/runner.h"

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/portable/float_chars.h"
#include "engine/object/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/world/engine_classes.h"
#include "engine/world/world.h"
#include "render/camera.h"
#include "runner/script_run.h"
#include "ui/widgets/button.h"

#include <cmath>
#include <cstdio>

namespace engine::runner {

namespace {
std::string usage(const RunnerOptions& options) {
    return "usage: " + options.command +
           " --script FILE [--scenes DIR] [--data-dir DIR] [--seed N] [--dt SECONDS]";
}

// Flushed line by line, so a message is out even if the process dies later in the run.
void print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int usageError(const RunnerOptions& options, const std::string& what) {
    std::fprintf(stderr, "%s%s\n%s\n", options.errorPrefix.c_str(), what.c_str(), usage(options).c_str());
    return 2;
}

// Empty on success, else what is wrong.
std::string parseArguments(const std::vector<std::string>& args, bool scriptRequired, RunArguments& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string error;
        // A recognised option returns true even when its value is bad, so the error is looked at
        // inside. The call also moves i onto the value: from {"--seed", "5"} at 0 it leaves 1, and
        // the loop's ++i goes to 2.
        if (takeRunOption(args, i, out, error)) {
            if (!error.empty()) return error;
            continue;
        }
        return args[i].rfind("--", 0) == 0 ? "unknown option " + args[i] : "unexpected " + args[i];
    }
    if (out.script.empty() && scriptRequired) return "--script FILE is required";
    return {};
}
} // namespace

bool takeRunOption(const std::vector<std::string>& args, size_t& i, RunArguments& out, std::string& error) {
    const std::string& a = args[i];
    if (a != "--script" && a != "--scenes" && a != "--data-dir" && a != "--seed" && a != "--dt") return false;
    if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return true;
    }
    const std::string& v = args[++i];
    if (a == "--script") {
        out.script = v;
    } else if (a == "--scenes") {
        out.scenes = v;
    } else if (a == "--data-dir") {
        out.dataDir = v;
    } else if (a == "--seed") {
        auto r = engine::fromChars(v.data(), v.data() + v.size(), out.seed);
        // The number must use up the word: for "12x" parsing stops at the x, short of the end, and
        // the value is refused.
        if (r.ec != std::errc() || r.ptr != v.data() + v.size())
            error = "--seed needs a whole number, got " + v;
    } else {
        auto r = engine::fromChars(v.data(), v.data() + v.size(), out.dt);
        // Infinity would pass the lower bound, so finiteness is tested apart.
        if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(out.dt) ||
            !(out.dt >= MinFrameStep))
            error = "--dt needs a number of seconds of at least 1e-6, got " + v;
    }
    return true;
}

bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    std::string why;
    std::optional<std::string> read = readFile(path, &why);
    if (!read) {
        error = "cannot read the script " + path + ": " + why;
        return false;
    }
    text = std::move(*read);
    return true;
}

void prepareRun(const RunArguments& arguments, const RunnerOptions& options, bool headless) {
    registerEngineClasses();
    registerButtonAndText();
    if (options.registerClasses) options.registerClasses();

    // Clearing after the classes are registered also drops what registration logged, so the log
    // starts the run empty.
    Log::clear();
    Log::setConsole(true);
    Application::setHeadless(headless);
    Application::resetQuit();
    Camera::setDrawing(options.drawPictures);
    // Without --data-dir the path stays as it was.
    if (!arguments.dataDir.empty()) Application::setPersistentDataPath(arguments.dataDir);

    if (options.seedRandom) options.seedRandom(arguments.seed);
    SceneManager::setSceneDirectory(arguments.scenes.empty() ? options.defaultScenesDirectory
                                                             : arguments.scenes);
    // Reproducible: loads advance by counted work, never by how fast the machine is.
    SceneManager::setReproducibleAsync(headless);
}

int runCommand(const std::vector<std::string>& args, const RunnerOptions& options) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        print(usage(options));
        return 0;
    }
    RunArguments arguments;
    // A first scene gives the run something to do, so --script is demanded only without one.
    if (std::string error = parseArguments(args, options.firstScene.empty(), arguments); !error.empty())
        return usageError(options, error);
    std::string text, error;
    if (!arguments.script.empty() && !readScriptFile(arguments.script, text, error))
        return usageError(options, error);

    // Has to exist before prepareRun, which seeds and sets up the current world.
    World world; // the clock, input, random numbers and scene settings of this run
    world.setFrameStep(arguments.dt);
    prepareRun(arguments, options, true);
    return runScript(arguments.script.empty() ? std::string("(no script)") : arguments.script, text, world,
                     options);
}

// Weighs the outcomes in order and stops at the first that applies: a StopRun with its own code,
// then failed scene loads, then log errors the script did not expect, both giving 1. afterRun is
// reached only past these, and without it the result is 0.
int runScript(const std::string& file, const std::string& text, World& world, const RunnerOptions& options,
              ScriptHost* host) {
    ScriptRun run(file, world, host);
    try {
        run.load(text);
        run.run(options.firstScene);
    } catch (const StopRun& stop) {
        print(stop.message);
        return stop.exitCode;
    }
    if (const int failures = SceneManager::failedLoadCount(); failures > 0) {
        print(file + ": " + std::to_string(failures) + " scene load" + (failures == 1 ? "" : "s") +
              " failed");
        return 1;
    }
    // Headless, a content error fails the run: what ran is not what the scene files describe.
    if (const std::vector<std::string> errors = run.unexpectedErrors(); !errors.empty()) {
        print(file + ": " + std::to_string(errors.size()) + (errors.size() == 1 ? " error" : " errors") +
              " in the log that no expect-log accounts for, the first: " + errors.front());
        return 1;
    }
    return options.afterRun ? options.afterRun(world) : 0;
}

} // namespace engine::runner
