#pragma once

namespace vornhollow::app {

// Builds a small scene in code, runs it headless for a few simulated seconds, prints the log.
int runDemo();

} // namespace vornhollow::app
