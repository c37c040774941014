#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vornhollow::app {

// `vornhollow fly [OPTIONS]`: `args` are the words after "fly"; `content` holds scenes/.
// Returns the exit code: 0 flown, 1 the scene could not be flown, the helicopter crashed (the
// outputs then hold the flight up to the crash) or an output not written, 2 a bad command line
// or controls file (nothing is flown or written then).
int runFly(const std::vector<std::string>& args, const std::filesystem::path& content);

} // namespace vornhollow::app
