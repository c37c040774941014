#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace vornhollow::app {

// `vornhollow campaign [--maps 1,2,3] [--levels N] [--seed N] [--data-dir DIR] [--passive]`:
// boots the logo scene headless and plays level after level through the buttons and controls a
// player uses, with the shooter kit's PlayerBot on the player; prints one line per level and a
// summary. Exit codes: 0 every level played was won, 1 not, or the road was blocked, 2 a bad
// command line.
// The lines go to `out`.
int runCampaignCommand(const std::vector<std::string>& args, const std::filesystem::path& content,
                       std::FILE* out = stdout);

} // namespace vornhollow::app
