#pragma once

#include "app/errors.h"
#include "runner/runner.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vornhollow::app {

// The runner's options for the game's classes and the scenes of its content folder.
engine::runner::RunnerOptions runnerOptions(const std::filesystem::path& content);
// The main job headless (what `vornhollow` alone does); the exit code.
int runMainJob(const std::filesystem::path& content);
// `vornhollow play ...` (app/play.cpp).
int runPlay(const std::vector<std::string>& args, const std::filesystem::path& content);
// `vornhollow fly --window ...`: play in the helicopter scene (app/play.cpp).
int runFlyInWindow(const std::vector<std::string>& args, const std::filesystem::path& content);

// "1280x720" into its two sides; false unless both are whole numbers in min..max.
bool parseSize(std::string_view text, int min, int max, int& width, int& height);

// Dispatches the command line: no arguments runs the main job; --help lists the commands.
int run(int argc, char** argv);

} // namespace vornhollow::app
