#include "app/commands.h"

#include "app/demo.h"
#include "storage/save_tool.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace vornhollow::app {

namespace {
void printHelp() {
    std::puts("usage: vornhollow [COMMAND] [OPTIONS]\n"
              "\n"
              "commands:\n"
              "  (none)        run the main job headless and print the log\n"
              "  save show|get KEY|set KEY KIND VALUE|check [--data-dir DIR]\n"
              "                read, change or check the save file \"a.bin\"\n"
              "  --help        show this list");
}
} // namespace

int run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return runDemo();
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printHelp();
        return 0;
    }
    if (args[0] == "save")
        return Vornhollow::runSaveTool({args.begin() + 1, args.end()}, std::cout, std::cerr);
    std::fprintf(stderr, "vornhollow: unknown command \"%s\" (try --help)\n", args[0].c_str());
    return 2;
}

} // namespace vornhollow::app
