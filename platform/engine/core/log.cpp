/*
 * Stores log lines in memory and, while the console flag is on, echoes them to standard output.
 * The state lives in function-local statics made on first use, so code that runs during static
 * initialisation can log too.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

namespace {
std::vector<LogLine>& capture() {
    static std::vector<LogLine> lines;
    return lines;
}
size_t& droppedCount() {
    static size_t count = 0;
    return count;
}
bool& consoleOn() {
    static bool on = true;
    return on;
}
} // namespace

void Log::write(LogLevel level, std::string_view message) {
    std::vector<LogLine>& lines = capture();
    if (lines.size() >= 2 * Capacity) { // drop in halves: each line is moved about once
        // The 100001st line finds 100000 stored, drops the oldest 50000 and leaves 50001 after the
        // append. References to elements taken from lines() do not survive this.
        lines.erase(lines.begin(), lines.begin() + static_cast<long>(Capacity));
        droppedCount() += Capacity;
    }
    lines.push_back({level, std::string(message)});
    if (consoleOn()) {
        std::string text = format(capture().back());
        text.push_back('\n');
        std::fwrite(text.data(), 1, text.size(), stdout);
        // Flushing after each line keeps it from being lost in the stdio buffer if the process
        // then aborts.
        std::fflush(stdout);
    }
}

const std::vector<LogLine>& Log::lines() {
    return capture();
}
size_t Log::dropped() {
    return droppedCount();
}
void Log::clear() {
    capture().clear();
    droppedCount() = 0;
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
    // Reached only by a level value outside the three enumerators.
    return line.text;
}

} // namespace engine
