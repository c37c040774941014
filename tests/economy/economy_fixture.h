/*
 * Prepares and clears the process-wide state that the economy tests share, and builds a world for
 * each test on top of it. SetUp resets the statics and registers the component classes before
 * creating the world; TearDown destroys the world and then undoes the rest. Tests add components
 * with make(), run frames of 0.1 s and judge the outcome by the log and the components' state.
 */
#pragma once
// A world built in code for the economy's components: fresh simulated ad networks, a fresh
// data directory and game data record, and a quiet log.

#include "ads/ads.h"
#include "economy/register_economy.h"
#include "engine/engine.h"
#include "input/input.h"
#include "shell/deployment/deployment_config.h"
#include "shell/register_shell.h"
#include "storage/data_centre.h"
#include "support/test_folder.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Vornhollow::testing {

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setConsole(false);
        engine::Log::clear();
        engine::Input::reset();
        engine::registerEngineClasses();
        engine::registerUiClasses();
        registerShellClasses();
        registerEconomyClasses();
        ads::AdSimulator::reset();
        dir = test_support::freshTestFolder("economy");
        engine::Application::setPersistentDataPath(dir);
        engine::SettingsStore::reload();
        DataCentre::resetForTests();
        DeploymentConfig::setPath(std::filesystem::path(VH_SOURCE_DIR) / "config" / "deployment.json");
        world = std::make_unique<engine::World>();
        world->setFrameStep(0.1f);
    }

    void TearDown() override {
        // The world goes first, so that its components are destroyed while the data path and
        // settings are still in place.
        world.reset();
        ads::AdSimulator::reset();
        engine::Time::setTimeScale(1);
        DataCentre::resetForTests();
        engine::Application::setPersistentDataPath({});
        engine::SettingsStore::reload();
        DeploymentConfig::setPath({});
        std::filesystem::remove_all(dir);
    }

    template <class T>
    T* make(const std::string& name, bool active = true, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = world->createObject(name, parent);
        // Set before the component is added: with active false, a test can fill in the fields
        // before the component is first enabled.
        object->setActive(active);
        return object->addComponent<T>();
    }

    // Log lines with this text since the last clearLog().
    static int logged(const std::string& text) {
        int n = 0;
        // Counts exact matches only, whereas warned() looks for a part of the text.
        for (const engine::LogLine& l : engine::Log::lines())
            if (l.text == text) ++n;
        return n;
    }
    static bool warned(const std::string& part) {
        for (const engine::LogLine& l : engine::Log::lines())
            if (l.level == engine::LogLevel::Warning && l.text.find(part) != std::string::npos) return true;
        return false;
    }
    static void clearLog() { engine::Log::clear(); }

    std::unique_ptr<engine::World> world;
    std::filesystem::path dir;
};

} // namespace Vornhollow::testing
