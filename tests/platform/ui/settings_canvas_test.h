#pragma once
// A fixture for widgets kept in the settings store: a 1280 × 720 screen with one canvas, and the
// settings in a folder of the test's own, read afresh before the test and after it.

#include "engine/engine.h"
#include "support/test_folder.h"
#include "ui/layout/canvas.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace uitest {

class SettingsCanvasTest : public ::testing::Test {
protected:
    explicit SettingsCanvasTest(std::string folder) : folder_(std::move(folder)) {}
    void SetUp() override {
        engine::Log::setConsole(false);
        engine::registerUiClasses();
        dir = test_support::freshTestFolder(folder_);
        engine::Application::setPersistentDataPath(dir);
        engine::SettingsStore::reload();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        canvas = world.createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::SettingsStore::reload();
        engine::Application::setPersistentDataPath({});
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    engine::World world;
    engine::GameObject* canvas = nullptr;

private:
    std::string folder_;
};

} // namespace uitest
