#pragma once

namespace vornhollow::app {

// Dispatches the command line: no arguments runs the main job; --help lists the commands.
int run(int argc, char** argv);

} // namespace vornhollow::app
