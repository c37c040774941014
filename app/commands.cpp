/*
 * Turns the program's command line into one call and returns its exit code. run() takes --content
 * off the front, answers help, version and save without any content, and then looks the command up
 * in a table of names and functions. Only after the name is known to be good does it search for
 * the content folder and pass it on with the remaining arguments. With no command it plays the
 * main job, which is the campaign with fixed arguments. The other functions here supply the
 * runner's options and read a window size.
 */
#include "app/commands.h"

#include "app/campaign.h"
#include "app/content.h"
#include "app/fly/fly.h"
#include "app/registry.h"
#include "app/shot.h"
#include "engine/core/application.h"
#include "engine/core/portable/float_chars.h"
#include "engine/world/random.h"
#include "runner/runner.h"
#include "shell/deployment/deployment_config.h"
#include "storage/save_tool.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace vornhollow::app {

engine::runner::RunnerOptions runnerOptions(const std::filesystem::path& content) {
    engine::runner::RunnerOptions options;
    options.registerClasses = registerAllClasses;
    // Wrapped in a lambda so the runner can seed the game's random numbers through a plain
    // callable.
    options.seedRandom = [](uint64_t seed) { engine::Random::seed(seed); };
    options.defaultScenesDirectory = content / "scenes";
    options.command = std::string(ProductName) + " run";
    options.errorPrefix = std::string(ProductName) + ": run: ";
    return options;
}

// The main job is the campaign of map 1, on a data directory of its own.
int runMainJob(const std::filesystem::path& content) {
    // With no other options the campaign's defaults apply: all 10 levels, seed 1, and a scratch
    // directory, so a player's own save is not used.
    return runCampaignCommand({"--maps", "1"}, content);
}

// Splits at the first x: "1280x720" gives "1280" and "720". "1280x720x2" fails because the second
// part is not a number to its end, and "x720" fails on its empty first part. On false the width
// may already have been written, so use the sides only after true.
bool parseSize(std::string_view text, int min, int max, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto whole = [min, max](std::string_view part, int& value) {
        auto r = engine::fromChars(part.data(), part.data() + part.size(), value);
        return r.ec == std::errc() && r.ptr == part.data() + part.size() && value >= min && value <= max;
    };
    return whole(text.substr(0, x), width) && whole(text.substr(x + 1), height);
}

namespace {
// The campaign's options are also spelled out in the usage text of campaign.cpp; a change to them
// has to be made in both places.
void printHelp() {
    std::puts("usage: vornhollow [--content DIR] [COMMAND] [OPTIONS]\n"
              "\n"
              "commands:\n"
              "  (none)        the main job: play map 1 headless with the bot, as the campaign does\n"
              "  campaign [--maps 1,2,3] [--levels N] [--seed N] [--data-dir DIR] [--passive]\n"
              "           [--difficulty easy|normal|hard]\n"
              "                play level after level headless through the player's buttons, the\n"
              "                kit's bot on the player; one line per level and a summary\n"
              "  run --script FILE [--scenes DIR] [--data-dir DIR] [--seed N] [--dt SECONDS]\n"
              "                run a scenario script headless (see docs/runner.md)\n"
              "  fly [--seconds N] [--autopilot hover|plan|land|off] [--controls FILE.csv]\n"
              "      [--telemetry FILE.csv [--every N]] [--plot FILE.png] [--dt S] [--seed N]\n"
              "      [--displays DIR [--displays-every S]]\n"
              "                fly the \"Helicopter\" scene headless (see docs/helicopter.md); the\n"
              "                cockpit displays as pictures in DIR (see docs/cockpit.md)\n"
              "  fly --window [PLAY OPTIONS]\n"
              "                fly it in a window: play in the \"Helicopter\" scene\n"
              "  play [--fullscreen] [--size WxH] [--scene NAME] [--script FILE] [--scenes DIR]\n"
              "       [--data-dir DIR] [--seed N] [--dt SECONDS]\n"
              "                play in a window (see docs/desktop.md)\n"
              "  save show|get KEY|set KEY KIND VALUE|check [--data-dir DIR]\n"
              "                read, change or check the save file \"a.bin\"\n"
              "  shot --scene NAME [--script FILE] [--scenes DIR] [--size WxH] [--data-dir DIR]\n"
              "       [--quality low|medium|high]\n"
              "       --out FILE.png\n"
              "                draw a scene (after the script, if given) into a PNG file\n"
              "  --help        show this list\n"
              "  --version     show the program's version\n"
              "\n"
              "--content DIR names the folder of the game's scenes and config (default:\n"
              "$VORNHOLLOW_CONTENT_DIR, else share/vornhollow beside the program's folder).\n"
              "\n"
              "Exit codes: 0 done; 1 the command ran and failed (a level lost, a content error, a\n"
              "save not written, a flight that broke down); 2 it could not start (a bad command\n"
              "line, a missing or unreadable input, an output that cannot be written). See the\n"
              "README for each command's.");
}
} // namespace

namespace {
// The commands that play the game's content, after the content folder is found.
struct NamedCommand {
    // The word typed on the command line, compared exactly.
    const char* name;
    // Gets the arguments after the command's name. A plain function pointer, so lambdas in the
    // table must not capture anything.
    int (*run)(const std::vector<std::string>& args, const std::filesystem::path& content);
};
// The campaign needs its lambda because runCampaignCommand has a third parameter: a default value
// does not change a function's type, so it would not fit the pointer. A command added here is
// found by run(), but its help text must be written in printHelp().
constexpr NamedCommand kCommands[] = {
    {"run",
     [](const std::vector<std::string>& args, const std::filesystem::path& content) {
         return engine::runner::runCommand(args, runnerOptions(content));
     }},
    {"shot", runShotCommand},
    {"fly",
     [](const std::vector<std::string>& args, const std::filesystem::path& content) {
         // Looked for anywhere among the arguments, and left in them for runFlyInWindow.
         if (std::find(args.begin(), args.end(), "--window") != args.end())
             return runFlyInWindow(args, content);
         return runFly(args, content);
     }},
    {"play", runPlay},
    {"campaign", [](const std::vector<std::string>& args,
                    const std::filesystem::path& content) { return runCampaignCommand(args, content); }},
};
} // namespace

int run(int argc, char** argv) {
    engine::Application::setProductName(ProductName);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::string> contentOption;
    // Recognised only in first place, before the command; further on it would be passed to the
    // command as one of its own arguments. The prefix is 10 characters long, so the folder's name
    // starts at index 10.
    if (!args.empty() && args[0].rfind("--content=", 0) == 0) {
        contentOption = args[0].substr(10);
        args.erase(args.begin());
    } else if (!args.empty() && args[0] == "--content") {
        if (args.size() < 2) {
            std::fputs("vornhollow: --content needs a folder (try --help)\n", stderr);
            return 2;
        }
        contentOption = args[1];
        // Drops the option and its value, so that args[0] is the command from here on, just as in
        // the other form.
        args.erase(args.begin(), args.begin() + 2);
    }
    // Help, version and save are answered before the content search, so they work even when no
    // content folder can be found.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        printHelp();
        return 0;
    }
    if (!args.empty() && args[0] == "--version") {
        std::printf("%s %s\n", ProductName, VH_VERSION);
        return 0;
    }
    if (!args.empty() && args[0] == "save")
        return Vornhollow::runSaveTool({args.begin() + 1, args.end()}, std::cout, std::cerr);
    // Stays null when no command was given, which selects the main job at the end.
    const NamedCommand* command = nullptr;
    if (!args.empty()) {
        command = std::find_if(std::begin(kCommands), std::end(kCommands),
                               [&](const NamedCommand& c) { return args[0] == c.name; });
        // An unknown name is refused here, ahead of the content search, so a typing mistake is not
        // hidden behind a message about a missing folder.
        if (command == std::end(kCommands)) {
            std::fprintf(stderr, "vornhollow: unknown command \"%s\" (try --help)\n", args[0].c_str());
            return 2;
        }
    }

    // The main job and the runner play the game's content.
    const ContentFolder content = findContent(contentOption);
    if (content.path.empty()) {
        std::fprintf(stderr, "vornhollow: %s\n", content.error.c_str());
        return 2;
    }
    // Set before either call below, so that whatever runs finds the configuration of the chosen
    // content folder.
    Vornhollow::DeploymentConfig::setDefaultPath(content.path / "config" / "deployment.json");
    if (!command) return runMainJob(content.path);
    // The command's own name is left out; its function sees only what follows.
    return command->run({args.begin() + 1, args.end()}, content.path);
}

} // namespace vornhollow::app
