/*
 * Appends each message to an in-memory list and, while the console flag is on, prints it to
 * standard output. The list grows until clear empties it, and lines written with the console off
 * are captured too.
 */
#include "engine/log.h"

#include <cstdio>

namespace engine {

namespace {
std::vector<LogLine>& capture() {
    static std::vector<LogLine> lines;
    return lines;
}
bool& consoleOn() {
    static bool on = true;
    return on;
}
} // namespace

void Log::write(LogLevel level, std::string_view message) {
    capture().push_back({level, std::string(message)});
    if (consoleOn()) {
        std::string text = format(capture().back());
        text.push_back('\n');
        // Written by length, so a message containing a zero byte is printed whole.
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
}

// Refers to the live list: later writes show through it and may move its elements.
const std::vector<LogLine>& Log::lines() {
    return capture();
}
void Log::clear() {
    capture().clear();
}
void Log::setConsole(bool on) {
    consoleOn() = on;
}
bool Log::console() {
    return consoleOn();
}

std::string Log::format(const LogLine& line) {
    switch (line.level) {
    case LogLevel::Info:
        return line.text;
    case LogLevel::Warning:
        return "warning: " + line.text;
    case LogLevel::Error:
        return "error: " + line.text;
    }
    return line.text;
}

} // namespace engine
