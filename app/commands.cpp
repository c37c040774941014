#include "app/commands.h"

#include "app/registry.h"
#include "runner/runner.h"
#include "storage/save_tool.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace vornhollow::app {

namespace {
engine::runner::RunnerOptions runnerOptions() {
    engine::runner::RunnerOptions options;
    options.registerClasses = registerAllClasses;
    options.defaultScenesDirectory = std::string(VH_SOURCE_DIR) + "/scenes";
    return options;
}

// The main job: boots the logo scene headless, runs the start-up chain into the main menu and
// goes to map 1, level 1 through the buttons a player presses, printing the log.
int runMainJob() {
    const std::string script = std::string(VH_SOURCE_DIR) + "/scenes/main-job.script";
    return engine::runner::runCommand({"--script", script}, runnerOptions());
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
