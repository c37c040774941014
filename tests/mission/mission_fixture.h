/*
 * Gives each mission test its own world and data directory and clears the shared state afterwards.
 * SetUp registers the classes before a component is created, and points the engine at the new
 * directory before the stores are refreshed; TearDown starts with the world and ends with the
 * directory. The builders return raw pointers into the current world, so these are invalid once a
 * test replaces it.
 */
#pragma once
// A world built in code for the mission's classes: every class registered (the kit's hook bound
// once), a fresh data directory, a quiet log, and builders for the kit's readouts and roster,
// enemies, and a referee with its HUD.

#include "economy/register_economy.h"
#include "engine/engine.h"
#include "fpskit/fpskit.h"
#include "mission/referee/game_master.h"
#include "mission/referee/hud_menu_controller.h"
#include "mission/register_mission.h"
#include "shell/levels/game_manager.h"
#include "shell/menus/menu_manager.h"
#include "shell/register_shell.h"
#include "storage/data_centre.h"
#include "support/test_folder.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Vornhollow::testing {

class MissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setConsole(false);
        engine::Log::clear();
        engine::registerUiClasses();
        fpskit::registerFpsKitClasses();
        registerShellClasses();
        registerEconomyClasses();
        registerMissionClasses();
        dir = test_support::freshTestFolder("mission");
        engine::Application::setPersistentDataPath(dir);
        // Settings and record are static and outlive a test, so both are refreshed here, after the
        // path has changed; otherwise values from an earlier test could carry over.
        engine::SettingsStore::reload();
        DataCentre::resetForTests();
        world = std::make_unique<engine::World>();
        // At 0.1 s a frame, ten frames make one second. A test that makes its own world does not
        // pass through this call again.
        world->setFrameStep(0.1f);
    }

    void TearDown() override {
        // The objects go first, while the directory and the record still exist for whatever runs
        // on their destruction.
        world.reset();
        DataCentre::resetForTests();
        engine::SettingsStore::reload();
        engine::Application::setPersistentDataPath({});
        std::filesystem::remove_all(dir);
    }

    engine::GameObject* object(const std::string& name, engine::GameObject* parent = nullptr,
                               bool active = true) {
        // The object is switched off before it has a component, so with active false the
        // components added later join an inactive object and can be wired before they wake.
        engine::GameObject* o = world->createObject(name, parent);
        o->setActive(active);
        return o;
    }
    template <class T>
    T* add(const std::string& name, engine::GameObject* parent = nullptr, bool active = true) {
        return object(name, parent, active)->addComponent<T>();
    }

    // The kit's roster and health display on one object, as the mission prefab has them.
    struct Kit {
        fpskit::EnemyRoster* roster;
        fpskit::HealthReadout* health;
        fpskit::AmmoReadout* ammo;
    };
    Kit kit() {
        engine::GameObject* o = object("Kit");
        return {o->addComponent<fpskit::EnemyRoster>(), o->addComponent<fpskit::HealthReadout>(),
                o->addComponent<fpskit::AmmoReadout>()};
    }
    fpskit::EnemyVitals* enemy(const std::string& name = "Enemy") {
        engine::GameObject* o = object(name);
        o->addComponent<fpskit::EnemyBrain>()->sightRange = 0;
        return o->addComponent<fpskit::EnemyVitals>();
    }

    static bool active(const engine::Component* c) { return c->gameObject()->activeInHierarchy(); }
    static bool active(const engine::GameObject* o) { return o->activeInHierarchy(); }
    // Matches a part of a line, whereas loggedCount counts only lines equal to the whole text.
    static bool logged(const std::string& text) {
        for (const auto& line : engine::Log::lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
    static int loggedCount(const std::string& text) {
        int n = 0;
        for (const auto& line : engine::Log::lines())
            if (line.text == text) ++n;
        return n;
    }

    std::unique_ptr<engine::World> world;
    std::filesystem::path dir;
};

} // namespace Vornhollow::testing
