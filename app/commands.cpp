#include "app/commands.h"

#include "app/registry.h"
#include "engine/world/random.h"
#include "runner/runner.h"
#include "storage/save_tool.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace vornhollow::app {

namespace {
engine::runner::RunnerOptions runnerOptions() {
    engine::runner::RunnerOptions options;
    options.registerClasses = registerAllClasses;
    options.seedRandom = [](uint64_t seed) { engine::Random::seed(seed); };
    options.defaultScenesDirectory = std::string(VH_SOURCE_DIR) + "/scenes";
    return options;
}

// The main job: boots the logo scene headless, runs the start-up chain into the main menu and
// goes to map 1, level 1 through the buttons a player presses, printing the log. It plays on a
// fresh data directory of its own so that it neither depends on nor changes a player's save.
int runMainJob() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vornhollow-main-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("vornhollow: cannot create a data directory for the main job");
        return 1;
    }
    const std::string script = std::string(VH_SOURCE_DIR) + "/scenes/main-job.script";
    const int code = engine::runner::runCommand({"--script", script, "--data-dir", pattern}, runnerOptions());
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    return code;
}

void printHelp() {
    std::puts("usage: vornhollow [COMMAND] [OPTIONS]\n"
              "\n"
              "commands:\n"
              "  (none)        run the main job headless and print the log\n"
              "  run --script FILE [--scenes DIR] [--data-dir DIR] [--seed N] [--dt SECONDS]\n"
              "                run a scenario script headless (see docs/runner.md)\n"
              "  save show|get KEY|set KEY KIND VALUE|check [--data-dir DIR]\n"
              "                read, change or check the save file \"a.bin\"\n"
              "  --help        show this list");
}
} // namespace

int run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return runMainJob();
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printHelp();
        return 0;
    }
    if (args[0] == "run") return engine::runner::runCommand({args.begin() + 1, args.end()}, runnerOptions());
    if (args[0] == "save")
        return Vornhollow::runSaveTool({args.begin() + 1, args.end()}, std::cout, std::cerr);
    std::fprintf(stderr, "vornhollow: unknown command \"%s\" (try --help)\n", args[0].c_str());
    return 2;
}

} // namespace vornhollow::app
