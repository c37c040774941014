#pragma once
// The engine's log: three levels, plain messages, to the console and to an in-memory capture
// that tests and the headless runner read.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    static void write(LogLevel level, std::string_view message);

    // What was written since the last clear(), oldest first. The capture keeps at least the
    // last `Capacity` lines: a long run drops its oldest ones rather than grow without end.
    static constexpr size_t Capacity = 50000;
    static const std::vector<LogLine>& lines();
    // How many lines were dropped from the front since the last clear(), so that line i of
    // lines() is the (dropped() + i)-th line written.
    static size_t dropped();
    static void clear();

    // Console echo is on by default; tests turn it off to keep their output short.
    static void setConsole(bool on);
    static bool console();

    // Text as printed on the console: "message", "warning: message", "error: message".
    static std::string format(const LogLine& line);
};

} // namespace engine
