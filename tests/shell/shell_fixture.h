#pragma once
// A world built in code with a menu manager, screens that record what happens to them, a
// fresh data directory and a quiet log.

#include "engine/engine.h"
#include "input/input.h"
#include "shell/levels/game_manager.h"
#include "shell/menus/loading_screen.h"
#include "shell/menus/menu_manager.h"
#include "shell/register_shell.h"
#include "storage/data_centre.h"
#include "storage/player_prefs.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Vornhollow::testing {

// What the recording screens saw, in order: "A+" enabled, "A-" disabled, "A focus" / "A blur".
inline std::vector<std::string>& events() {
    static std::vector<std::string> list;
    return list;
}

class RecordingScreen : public IMenuController {
    VH_COMPONENT(RecordingScreen, IMenuController)
public:
    void IsFocus(bool focus) override { events().push_back(name() + (focus ? " focus" : " blur")); }

protected:
    void onEnable() override { events().push_back(name() + "+"); }
    void onDisable() override { events().push_back(name() + "-"); }
};

#define VH_TEST_SCREEN(Class, Base)                                                                          \
    class Class : public Base {                                                                              \
        VH_COMPONENT(Class, Base)                                                                            \
    };
VH_TEST_SCREEN(ScreenA, RecordingScreen)
VH_TEST_SCREEN(ScreenB, RecordingScreen)
VH_TEST_SCREEN(ScreenC, RecordingScreen)
VH_TEST_SCREEN(ScreenBSub, ScreenB) // a subclass never matches its base class
#undef VH_TEST_SCREEN

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setConsole(false);
        engine::Log::clear();
        engine::registerEngineClasses();
        registerShellClasses();
        dir = test_support::freshTestFolder("shell");
        engine::Application::setPersistentDataPath(dir);
        DataCentre::resetForTests();
        world = std::make_unique<engine::World>();
        world->setFrameStep(0.1f);
        events().clear();
    }

    void TearDown() override {
        world.reset();
        DataCentre::resetForTests();
        engine::Application::setPersistentDataPath({});
        std::filesystem::remove_all(dir);
    }

    // A manager with the given delay; its object survives scene loads like the game's.
    MenuManager* makeManager(float delay) {
        engine::GameObject* object = world->createObject("MenuManager");
        MenuManager* m = object->addComponent<MenuManager>();
        m->SwitchMenuDelay = delay;
        return m;
    }

    template <class T>
    T* makeScreen(const std::string& name, bool active, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = world->createObject(name, parent);
        object->setActive(active);
        return object->addComponent<T>();
    }

    // Recorded events since the last call.
    static std::vector<std::string> takeEvents() {
        std::vector<std::string> out;
        out.swap(events());
        return out;
    }

    static bool active(const engine::Component* c) { return c->gameObject()->activeInHierarchy(); }

    std::unique_ptr<engine::World> world;
    std::filesystem::path dir;
};

} // namespace Vornhollow::testing
