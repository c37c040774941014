/*
 * Gives each test an empty world and an empty folder, into which the test writes its scenes as
 * JSON text. A test writes files, loads them through SceneManager, and then looks at objects found
 * by path, at Probe's fields, at the journal or at the errors in the log. The log and the journal
 * outlive a single test, so SetUp clears both before anything is loaded.
 */
#pragma once
// Shared by the scene tests: a scratch scene directory, a world, and a probe component that
// has a field of every kind and writes its lifecycle calls to a journal.

#include "engine/engine.h"
#include "engine/object/layers.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace scene_test {

// An inline function with a static local gives all test files that include this header the same
// list, created on first use.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

class Probe : public engine::Behaviour {
    VH_COMPONENT(Probe, engine::Behaviour)
public:
    enum class Mode { Slow, Fast, Frantic };

    // Many defaults here are not zero, so a test can tell a field that the scene left alone from
    // one that was set to zero.
    int count = 7;
    float speed = 1.5f;
    bool flag = false;
    std::string label = "default";
    engine::Vector2 size{1, 2};
    engine::Vector3 offset{0, 0, 0};
    engine::Color tint = engine::Color::white();
    engine::Quaternion turn = engine::Quaternion::identity();
    Mode mode = Mode::Slow;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Probe> peer;
    engine::Ref<engine::Transform> anchor;
    std::vector<int> numbers;
    std::array<float, 3> triple{9, 9, 9};
    std::vector<engine::Ref<Probe>> peers;
    engine::BindingList onFire;

    void Hit() { journal().push_back("Hit " + name()); }
    void Add(int n) { journal().push_back("Add " + std::to_string(n) + " " + name()); }
    void Say(std::string text) { journal().push_back("Say " + text + " " + name()); }
    // The argument may be null, and the journal then says "none".
    void Point(Probe* p) {
        journal().push_back("Point " + std::string(p ? p->name() : "none") + " " + name());
    }

    // These strings are the keys that scene files use and that error messages quote, so renaming
    // one breaks the texts in the tests. The names for mode follow the enumerators' values, Slow
    // 0, Fast 1 and Frantic 2, and a new mode needs its name at the same position.
    static void reflect(engine::ClassBuilder<Probe>& c) {
        c.field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("flag", &Probe::flag)
            .field("label", &Probe::label)
            .field("size", &Probe::size)
            .field("offset", &Probe::offset)
            .field("tint", &Probe::tint)
            .field("turn", &Probe::turn)
            .enumField("mode", &Probe::mode, {"Slow", "Fast", "Frantic"})
            .field("other", &Probe::other)
            .field("peer", &Probe::peer)
            .field("anchor", &Probe::anchor)
            .field("numbers", &Probe::numbers)
            .field("triple", &Probe::triple)
            .field("peers", &Probe::peers)
            .field("onFire", &Probe::onFire);
        c.method("Hit", &Probe::Hit).method("Add", &Probe::Add).method("Say", &Probe::Say);
        c.method("Point", &Probe::Point);
    }

protected:
    void awake() override {
        // Records label and peer as they are at this moment, which lets a test see whether fields
        // and references were filled in before the object woke.
        journal().push_back("awake " + gameObject()->path() + " label=" + label +
                            " peer=" + (peer ? peer->name() : std::string("none")));
    }
    void onEnable() override { journal().push_back("enable " + gameObject()->path()); }
    void onDestroy() override { journal().push_back("destroy " + gameObject()->path()); }
};

// Moves its object to the surviving scene when it wakes, as single-instance managers do.
class Keeper : public engine::Behaviour {
    VH_COMPONENT(Keeper, engine::Behaviour)
protected:
    void awake() override { gameObject()->keepAcrossLoads(); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setConsole(false);
        engine::Log::clear();
        // Registration comes before any load, because a scene names its components by class and a
        // name that is not registered fails the load.
        engine::registerEngineClasses();
        engine::registerClass<Probe>();
        engine::registerClass<Keeper>();
        journal().clear();
        dir_ = test_support::freshTestFolder("scene");
        world_ = std::make_unique<engine::World>();
        engine::SceneManager::setSceneDirectory(dir_);
        // Set for each test, so one that turns it off does not affect the next.
        engine::SceneManager::setReproducibleAsync(true);
    }
    void TearDown() override {
        // The world goes first, while the folder it loads from still exists. Objects destroyed
        // here still write to the journal, which the next SetUp clears.
        world_.reset();
        std::filesystem::remove_all(dir_);
        engine::Log::setConsole(true);
    }

    void write(const std::string& name, const std::string& text) {
        // Lets a name contain folders, such as "prefabs/Bomb0.json".
        std::filesystem::create_directories((dir_ / name).parent_path());
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the next line can load it. A file of the same name is replaced.
        std::ofstream(dir_ / name) << text;
    }

    engine::GameObject* find(const std::string& path) { return world_->findByPath(path); }
    // Null both when the path leads nowhere and when the object has no Probe.
    Probe* probe(const std::string& path) {
        engine::GameObject* o = find(path);
        return o ? o->getComponent<Probe>() : nullptr;
    }
    // Error lines only, in the order they were logged, so tests can check the exact number of
    // errors without counting other output.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& line : engine::Log::lines())
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::World> world_;
};

} // namespace scene_test
