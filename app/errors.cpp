/*
 * Formats the error lines on stderr and hands the exit code back, so a caller can print and return
 * in one statement.
 */
#include "app/errors.h"

#include "app/content.h"

#include <cstdio>

namespace vornhollow::app {

int commandError(const char* command, const std::string& what, int code) {
    std::fprintf(stderr, "%s: %s: %s\n", ProductName, command, what.c_str());
    return code;
}

int usageError(const char* command, const std::string& what, const char* usage) {
    commandError(command, what, 2);
    std::fprintf(stderr, "%s\n", usage);
    return 2;
}

} // namespace vornhollow::app
