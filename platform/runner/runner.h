#pragma once
// The headless runner: `PROGRAM run --script FILE [--scenes DIR] [--data-dir DIR]
// [--seed N] [--dt SECONDS]` runs the engine without a window and executes a script of
// commands and expectations against it. The script language is described in docs/runner.md.
//
// Exit codes: 0 when every expectation held, 1 when one failed (or an object was missing, a
// press could not happen, a scene failed to load), 2 when the command line or a script line
// is malformed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace engine::runner {

class ScriptHost;

struct RunnerOptions {
    // Registers every class scene files may name (engine, UI, physics, game). The runner
    // registers the engine's own classes and Button and Text itself.
    std::function<void()> registerClasses;
    // Seeds the game's random numbers with --seed (default 1).
    std::function<void(uint64_t)> seedRandom;
    // Used without --scenes.
    std::filesystem::path defaultScenesDirectory = "scenes";
    // How the program invokes the runner, for usage and error messages ("PROGRAM run").
    std::string command = "run";
    // What starts each error line the runner prints ("PROGRAM: run: ").
    std::string errorPrefix = "run: ";
    // Loads this scene first, before the script's lines (whose opening `scene` is then an
    // ordinary scene change); with it, --script may be left out.
    std::string firstScene;
    // Whether cameras make pixels as they draw (Camera::setDrawing); runs that need no pictures
    // only count the draws.
    bool drawPictures = false;
    // Runs on the run's world after the script, when every expectation held; its result is the
    // exit code.
    std::function<int(World&)> afterRun;
};

// The options of a script run, shared by every host that plays scripts.
struct RunArguments {
    std::string script;
    std::filesystem::path scenes;
    std::filesystem::path dataDir;
    uint64_t seed = 1;
    float dt = 1.0f / 60.0f;
};

// If args[i] is one of --script, --scenes, --data-dir, --seed, --dt, takes it and its value
// (advancing i past the value) and returns true; `error` says what is wrong with the value.
bool takeRunOption(const std::vector<std::string>& args, size_t& i, RunArguments& out, std::string& error);

// The text of a script file; false with `error` ("cannot read the script FILE", "--script names
// a folder ...") when there is none.
bool readScriptFile(const std::string& path, std::string& text, std::string& error);

// Readies the engine for a run in the current world (random numbers and scene settings belong
// to it): every class registered, the random numbers seeded, the log on the console, the data
// and scenes folders chosen. Headless, loads advance by counted work, so runs repeat exactly.
void prepareRun(const RunArguments& arguments, const RunnerOptions& options, bool headless);

// `args` are the words after the command. Prints the log and the runner's messages to
// standard output; returns the exit code.
int runCommand(const std::vector<std::string>& args, const RunnerOptions& options);

// Checks and runs a script's text against a world prepared by the caller (its first scene and
// what runs after it as `options` say), its frames and inputs going through `host` (the headless
// defaults when null). Prints what ended the run; returns the exit code as runCommand does.
int runScript(const std::string& file, const std::string& text, World& world, const RunnerOptions& options,
              ScriptHost* host = nullptr);

} // namespace engine::runner
