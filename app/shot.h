#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vornhollow::app {

// `vornhollow shot --scene NAME [--script FILE] [--size WxH] [--data-dir DIR] --out FILE.png`:
// loads the scene headless, runs the script if one is given (else one frame), draws what the
// screen shows (the cameras without a target surface, then the screen's canvases) and writes it
// as PNG. `args` are the words after "shot". Exit codes: 0 written, 1 the scene or the picture
// failed, 2 a bad command line.
int runShotCommand(const std::vector<std::string>& args, const std::filesystem::path& content);

} // namespace vornhollow::app
