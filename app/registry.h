#pragma once

namespace vornhollow::app {

// Registers every class and class-level member scene files and scripts may name: the
// engine's, the user interface's, physics', and the game's. Safe to call more than once.
void registerAllClasses();

} // namespace vornhollow::app
