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

    // Everything written since the last clear(), oldest first.
    static const std::vector<LogLine>& lines();
    static void clear();

    // Console echo is on by default; tests turn it off to keep their output short.
    static void setConsole(bool on);
    static bool console();

    // Text as printed on the console: "message", "warning: message", "error: message".
    static std::string format(const LogLine& line);
};

} // namespace engine
