#pragma once
// A fresh persistent data directory per test, a quiet log, and a way to simulate a new process.

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "storage/data_centre.h"
#include "storage/player_prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace Vornhollow::testing {

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setConsole(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = std::filesystem::temp_directory_path() /
              ("vh_storage_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::setPersistentDataPath(dir);
        newProcess();
    }

    void TearDown() override {
        std::filesystem::remove_all(dir);
        engine::Application::setPersistentDataPath({});
        DataCentre::resetForTests();
    }

    // The record and the store start over as in a new run of the game; the log is emptied.
    static void newProcess() {
        DataCentre::resetForTests();
        engine::Log::clear();
    }

    std::filesystem::path file() const { return dir / "a.bin"; }

    void writeFile(const std::string& content) const { std::ofstream(file(), std::ios::binary) << content; }

    std::string readFile() const {
        std::ifstream in(file(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Warnings and errors logged since the last newProcess() or clear, as "warning: ..." / "error: ...".
    static std::vector<std::string> problems() {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : engine::Log::lines())
            if (line.level != engine::LogLevel::Info) lines.push_back(engine::Log::format(line));
        return lines;
    }

    std::filesystem::path dir;
};

} // namespace Vornhollow::testing
