#pragma once
// Small helpers shared by the render and ui tests: a quiet log and a scratch folder.

#include "engine/core/log.h"

#include <filesystem>
#include <random>
#include <string>

namespace rendertest {

// True when a line containing `text` was logged at `level` since the last Log::clear().
inline bool logged(engine::LogLevel level, const std::string& text) {
    for (const auto& line : engine::Log::lines())
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

inline int logCount(engine::LogLevel level) {
    int n = 0;
    for (const auto& line : engine::Log::lines()) n += line.level == level;
    return n;
}

// A fresh folder under the system's temporary directory, removed with the object.
class ScratchDir {
public:
    ScratchDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("vh-render-test-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace rendertest
