// A script run through another host: its frames, keys and taps go to the host, and the host's
// own commands are checked with the script and run in their turn.
#include "engine/engine.h"
#include "runner/runner.h"
#include "runner/script.h"
#include "runner/script_host.h"
#include "ui/widgets/button.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Stands in for the device a script drives, logging each request in calls in arrival order. Frames
// and waits are logged and then forwarded to ScriptHost, while keys and taps are logged only, so a
// button's own click handling is not run from here.
class RecordingHost : public engine::runner::ScriptHost {
public:
    std::vector<std::string> calls;
    std::vector<Command> own;

    RecordingHost() {
        // The first callback checks the arguments and the second runs the command; in both, an
        // empty string means success and other text is the error. Both read args[0] without
        // testing the size, so they rely on the argument count being enforced first: a bare "note"
        // is refused with the usage text.
        own.push_back({"note", 1, 1, "note WORD",
                       [](const std::vector<engine::runner::Token>& args) {
                           return args[0].text == "bad" ? std::string("no bad notes") : std::string();
                       },
                       [this](const std::vector<engine::runner::Token>& args) {
                           // Logged before the result is chosen, so a failing note still leaves
                           // its entry. The captured this ties the command to this object; a
                           // copied host would still log into the original.
                           calls.push_back("note " + args[0].text);
                           return args[0].text == "fail" ? std::string("the note failed") : std::string();
                       }});
    }
    void runFrames(engine::World& world, int count) override {
        calls.push_back("frames " + std::to_string(count));
        ScriptHost::runFrames(world, count);
    }
    void runFor(engine::World& world, float seconds) override {
        calls.push_back("wait");
        ScriptHost::runFor(world, seconds);
    }
    void pressKey(engine::KeyCode key) override { calls.push_back("key " + engine::keyCodeName(key)); }
    std::string tap(engine::GameObject& object, engine::Button&) override {
        calls.push_back("tap " + object.name());
        return object.name() == "Stuck" ? "the tap went elsewhere" : "";
    }
    const std::vector<Command>& commands() const override { return own; }
};

class ScriptHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's scenes.
        // Tests within one process reuse the path, which TearDown empties after each.
        dir_ = fs::temp_directory_path() / ("vh_script_host_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::ofstream(dir_ / "build.json") << R"({"scenes": ["Home"]})";
        std::ofstream(dir_ / "Home.json") << R"({"objects": [
          {"name": "Play", "components": [{"type": "Button"}]},
          {"name": "Stuck", "components": [{"type": "Button"}]}]})";
        engine::registerEngineClasses();
        engine::registerButtonAndText();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Each call gets a new world, but host_ is shared, so calls pile up over several runs in one
    // test while output_ is replaced. The tests expect 0 for success, 1 for a failure while
    // running and 2 for a script refused beforehand.
    int run(const std::string& script) {
        engine::World world;
        engine::SceneManager::setSceneDirectory(dir_); // a setting of the world
        ::testing::internal::CaptureStdout();
        const int code = engine::runner::runScript("test.script", script, world, {}, &host_);
        output_ = ::testing::internal::GetCapturedStdout();
        return code;
    }

    fs::path dir_;
    RecordingHost host_;
    std::string output_;
};

TEST_F(ScriptHostTest, FramesKeysTapsAndOwnCommandsGoThroughTheHost) {
    EXPECT_EQ(run("frame 2\nwait 0.1\nkey Escape\npress Play\nnote hello\n"), 0) << output_;
    EXPECT_EQ(host_.calls,
              (std::vector<std::string>{"frames 2", "wait", "key Escape", "tap Play", "note hello"}));
}

TEST_F(ScriptHostTest, OwnCommandsAreCheckedBeforeAnythingRuns) {
    EXPECT_EQ(run("frame\nnote bad\n"), 2);
    EXPECT_NE(output_.find("test.script:2: no bad notes"), std::string::npos) << output_;
    EXPECT_EQ(run("note\n"), 2);
    EXPECT_NE(output_.find("expected note WORD"), std::string::npos) << output_;
    EXPECT_TRUE(host_.calls.empty());
}

TEST_F(ScriptHostTest, FailuresOfTheHostFailTheRun) {
    EXPECT_EQ(run("note fail\n"), 1);
    EXPECT_NE(output_.find("test.script:1: the note failed"), std::string::npos) << output_;
    EXPECT_EQ(run("press Stuck\n"), 1);
    EXPECT_NE(output_.find("cannot press Stuck: the tap went elsewhere"), std::string::npos) << output_;
}

} // namespace
