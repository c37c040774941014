#pragma once
// A fresh persistent data directory per test, a quiet log, and a way to simulate a new process.

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "storage/data_centre.h"
#include "storage/player_prefs.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Vornhollow::testing {

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setConsole(false);
        dir = test_support::freshTestFolder("storage");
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
