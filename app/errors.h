#pragma once
// The program's error lines: every one starts with "vornhollow: ", then the command.

#include <string>

namespace vornhollow::app {

// A failure: "vornhollow: COMMAND: WHAT" on stderr. Returns `code`.
int commandError(const char* command, const std::string& what, int code);
// A command line a command cannot take: the error line and the usage. Returns the exit code, 2.
int usageError(const char* command, const std::string& what, const char* usage);

} // namespace vornhollow::app
