// The headless runner end to end: scripts against small scenes, exit codes, messages and
// reproducible output.
#include "engine/engine.h"
#include "runner/runner.h"
#include "support/test_folder.h"
#include "support/unreadable_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Drives the headless runner through real files on disk. The fixture writes a small set of scenes
// and a script into a fresh folder, calls runCommand with those paths, and hands back the exit
// code with the captured standard output. Gadget is the component the scripts act on: what it and
// Cell reflect is what a script can name, and its log lines show in the output what ran and in
// which order. The tests hold the runner to three exit codes: 0 for a pass, 1 for a run that
// fails, and 2 for a script or command line that is rejected before anything runs.
struct Cell {
    float charge = 0;
    int slot = 0;
    static void reflect(engine::RecordBuilder<Cell>& r) {
        r.name("Cell").field("charge", &Cell::charge).field("slot", &Cell::slot);
    }
};

class Gadget : public engine::Behaviour {
    VH_COMPONENT(Gadget, engine::Behaviour)
public:
    enum class Mode { Idle, Busy };
    int hits = 0;
    // Starts at 0.5 and grows by the frame's delta time in update, so tests read it as a clock. A
    // script that wants a round sum sets it to 0 first.
    float level = 0.5f;
    std::string word = "hi";
    Mode mode = Mode::Idle;
    engine::Ref<engine::GameObject> buddy;
    engine::Vector3 spot{1, 2, 3};
    std::vector<int> marks;
    Cell spare;
    // Two elements from the start, so the path tests can read cells[1].charge as 2.5 and are told
    // that a list of 2 has no element 2.
    std::vector<Cell> cells{Cell{1.5f, 1}, Cell{2.5f, 2}};
    engine::Color tint{1, 0.5f, 0, 1};

    // Class-level state outlives a scene and a run within the same process, which is why SetUp
    // puts both statics back to zero.
    static int total;
    static int slots[3];

    // Logs the count after raising it, so the first call writes "poked 1". Tests use the number to
    // tell one call's line from another's.
    void Poke() {
        ++hits;
        engine::Log::info("poked " + std::to_string(hits));
    }
    void Bump(int n) { hits += n; }
    void Tell(std::string text) { engine::Log::info("told " + text); }
    // Logs at error level, which by itself is enough to make a run end with 1 unless a later
    // expect-log matches the line.
    void Complain() { engine::Log::error("gadget says no"); }
    void Save() {
        // The stream is a temporary, so it is flushed and closed at the end of this statement.
        // That lets an expect-file on the script's next line read the finished text.
        std::ofstream(engine::Application::persistentDataPath() / "gadget.txt") << "hits=" << hits;
    }
    static void reflect(engine::ClassBuilder<Gadget>& c) {
        // Scripts and error messages use these strings, so renaming one breaks scripts even though
        // the C++ still compiles. The enum labels are given without values and must stay in the
        // order of the enumerators: Idle, then Busy.
        c.field("hits", &Gadget::hits)
            .field("level", &Gadget::level)
            .field("word", &Gadget::word)
            .enumField("mode", &Gadget::mode, {"Idle", "Busy"})
            .field("buddy", &Gadget::buddy)
            .field("spot", &Gadget::spot)
            .field("marks", &Gadget::marks)
            .field("spare", &Gadget::spare)
            .field("cells", &Gadget::cells)
            .field("tint", &Gadget::tint);
        // Bump and Tell take one argument, and the script's literal is checked against its type:
        // Bump with no argument or with "two" is rejected with code 2 before the run starts.
        c.method("Poke", &Gadget::Poke).method("Bump", &Gadget::Bump).method("Tell", &Gadget::Tell);
        c.method("Save", &Gadget::Save).method("Complain", &Gadget::Complain);
    }

protected:
    // Writes the first log line of a run that loads Home. Its absence is how a test proves that
    // Home was never loaded.
    void awake() override { engine::Log::info("gadget awake in " + engine::SceneManager::activeSceneName()); }
    // Uses scaled time: with Time.timeScale at 0 the level stands still while Time.unscaledTime
    // goes on.
    void update() override { level += engine::Time::deltaTime(); }
};
int Gadget::total = 0;
int Gadget::slots[3] = {};

// Registers a Poke of its own: a call through the base class reaches it, as a binding would.
class LoudGadget : public Gadget {
    VH_COMPONENT(LoudGadget, Gadget)
public:
    // Not virtual, so it only hides the Gadget version; a call through &Gadget::Poke would run the
    // base one and raise hits. It is reached because the runner looks the method up by the
    // component's own class.
    void Poke() { engine::Log::info("loud poke"); }
    // Only Poke is listed. Bump and hits still work on a LoudGadget because they are found through
    // its base, Gadget.
    static void reflect(engine::ClassBuilder<LoudGadget>& c) { c.method("Poke", &LoudGadget::Poke); }
};

// Handed to the runner as a callback by run(), so the classes and statics exist by the time the
// script's names are checked.
void registerGadget() {
    engine::registerClass<Gadget>();
    engine::registerClass<LoudGadget>();
    engine::registerStaticField("Gadget.total", &Gadget::total);
    // The pointer is to the whole array, so its type carries the length 3. That is how an index of
    // 3 can be refused from the script alone, with "give an index 0..2".
    engine::registerStaticField("Gadget.slots", &Gadget::slots);
    // Clears total and leaves slots alone. The log line proves the call happened, since total
    // could be 0 for other reasons.
    engine::registerStaticMethod("Gadget.Reset", [] {
        Gadget::total = 0;
        engine::Log::info("gadget totals reset");
    });
}

// Holds standard output only. Usage errors go to standard error, so the command line test calls
// runCommand itself instead of going through run().
struct Result {
    int code;
    std::string output;
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test_support::freshTestFolder("runner");
        // An ofstream does not create folders, so this must come before the first scene is
        // written.
        fs::create_directories(dir_ / "scenes");
        // The first name listed is the scene a run starts in when the script does not open with a
        // scene command.
        write("scenes/build.json", R"({"scenes": ["Home", "Away"]})");
        // Bindings find their target by id ("machine"), scripts by name or path ("Machine"), and
        // the binding may refer to an object that comes later in the file. Pressing Play runs both
        // entries: Poke makes hits 1, then Bump with 2 makes it 3. "Main Label" has a space, so
        // scripts must quote its path.
        write("scenes/Home.json", R"({"objects": [
          {"name": "Canvas", "children": [
            {"name": "Play", "components": [{"type": "Button", "onClick": [
              {"target": {"ref": "machine", "component": "Gadget"}, "method": "Poke"},
              {"target": {"ref": "machine", "component": "Gadget"}, "method": "Bump", "arg": 2}]}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Button"}]},
            {"name": "Main Label", "components": [{"type": "Text", "text": "Hello"}]}]},
          {"id": "machine", "name": "Machine", "components": [{"type": "Gadget"}]}
        ]})");
        write("scenes/Away.json", R"({"objects": [{"name": "AwayThing"}]})");
        // Absent from build.json, yet a script can still ask for it by name. No class called Nope
        // is registered, so the load fails on its only object.
        write("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
        Gadget::total = 0;
        std::fill(std::begin(Gadget::slots), std::end(Gadget::slots), 0);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

    // Each call overwrites test.script but keeps the folder, so several runs in one test share the
    // scenes and the data directory. Extra arguments go after the standard ones.
    Result run(const std::string& script, std::vector<std::string> extra = {}) {
        write("test.script", script);
        std::vector<std::string> args = {"--script",   (dir_ / "test.script").string(),
                                         "--scenes",   (dir_ / "scenes").string(),
                                         "--data-dir", (dir_ / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        engine::runner::RunnerOptions options;
        options.registerClasses = registerGadget;
        ::testing::internal::CaptureStdout();
        // Capturing starts just before this call and ends right after it, so the output holds what
        // the runner printed and nothing from the test itself.
        const int code = engine::runner::runCommand(args, options);
        std::string output = ::testing::internal::GetCapturedStdout();
        // Messages name the script by the path given; tests compare them without it.
        const std::string prefix = (dir_ / "test.script").string();
        // Searches from the start again after each replacement. The loop ends because the short
        // name put in cannot contain the full path being looked for.
        for (size_t at; (at = output.find(prefix)) != std::string::npos;)
            output.replace(at, prefix.size(), "test.script");
        return {code, output};
    }

    fs::path dir_;
};

TEST_F(RunnerTest, AScriptDrivingButtonsFieldsAndClocksPasses) {
    // Worked values: level is set to 0 and two frames of 0.25 make it 0.5. At time scale 0, a wait
    // of 1 second is four more frames, so level stays 0.5 while unscaled time reaches 0.5 + 1 =
    // 1.5. Plain expect allows a tiny difference, as 3.00001 matches 3. A missing object counts as
    // inactive, so Nowhere passes. A scene command in mid-script takes effect at the next frame,
    // hence Home is still expected right after "scene Away".
    const Result r = run(R"(# the build's first scene loads by itself
expect-scene Home
expect-text "Canvas/Main Label" "Hello"
press Canvas/Play
expect Machine Gadget hits 3
expect-log "poked 1"
call Machine Gadget Tell "a \"quoted\" word"
expect-log "told a \"quoted\" word"
set Machine Gadget mode Busy
expect Machine Gadget mode Busy
set Machine Gadget buddy @Canvas/Play
expect Machine Gadget buddy @Canvas/Play
set Machine Gadget marks [4,5]
expect Machine Gadget marks [4,5]
expect Machine Gadget spot [1,2,3.00001]
set Machine Gadget level 0
dt 0.25
frame 2
expect Machine Gadget level 0.5
static-set Time.timeScale 0
wait 1
expect Machine Gadget level 0.5
expect-static Time.unscaledTime 1.5
static-set Time.timeScale 1
static-set Gadget.slots[2] 7
expect-static Gadget.slots[2] 7
static-set Gadget.total 4
static-call Gadget.Reset
expect-static Gadget.total 0
deactivate Canvas
expect-active Canvas/Play false
expect-active Nowhere false
activate Canvas
expect-active Canvas/Play true
call Machine Gadget Save
expect-file gadget.txt "hits=3"
scene Away
expect-scene Home
frame
expect-scene Away
expect-active Machine false
)");
    EXPECT_EQ(r.code, 0) << r.output;
    // One unbroken string, so it checks the order of the lines and also that nothing else is
    // printed between them.
    EXPECT_NE(r.output.find("gadget awake in Home\npoked 1\ntold a \"quoted\" word\ngadget totals reset\n"),
              std::string::npos)
        << r.output;
}

TEST_F(RunnerTest, FailuresEndTheRunWithTheirCodeAndSayWhereAndWhy) {
    struct Case {
        std::string script;
        int code;
        std::string message;
    };
    // Code 1 marks what depends on the running game: values, objects, components, logs, files.
    // Code 2 marks what the script's text and the registered classes already show to be wrong. The
    // first case gets 1 for hits because of the Poke put in front of every script. The wait limit
    // counts frames, not seconds: 2000 s at a step of 1e-6 is 2e9 frames, above the 1e9 allowed.
    const std::vector<Case> cases = {
        {"frame\nexpect Machine Gadget hits 5", 1,
         "test.script:2: expected Machine Gadget.hits to be 5, got 1"},
        {"expect Machine Gadget mode Busy", 1,
         "test.script:1: expected Machine Gadget.mode to be Busy, got Idle"},
        {"expect-text \"Canvas/Main Label\" \"Bye\"", 1,
         "test.script:1: expected text \"Bye\" on Canvas/Main Label, got \"Hello\""},
        {"expect-scene Away", 1, "test.script:1: expected scene \"Away\", got \"Home\""},
        {"expect-log \"never\"", 1, "test.script:1: expected a log line containing \"never\", got none"},
        {"expect-no-log \"awake\"", 1,
         "test.script:1: expected no log line containing \"awake\", got \"gadget awake in Home\""},
        {"expect-file absent.txt \"x\"", 1,
         "test.script:1: expected file absent.txt to contain \"x\", got none (no such file)"},
        {"press Canvas/Nothing", 1, "test.script:1: no object at Canvas/Nothing"},
        {"press Canvas/Hidden", 1, "test.script:1: cannot press Canvas/Hidden: it is not active"},
        {"press Machine", 1, "test.script:1: no Button on Machine"},
        {"expect-active Ghost true", 1, "test.script:1: no object at Ghost"},
        {"set Machine Gadget buddy @Ghost", 1, "test.script:1: no object at Ghost"},
        {"call Canvas Gadget Poke", 1, "test.script:1: no Gadget on Canvas"},
        {"frame\nfly away", 2, "test.script:2: unknown command \"fly\""},
        {"frame 1 2", 2, "test.script:1: expected frame [N]"},
        {"frame -1", 2, "test.script:1: expected a whole number of frames, got -1"},
        // Numbers that would run for ever or were undefined for the frame count.
        {"frame nan", 2, "test.script:1: expected a whole number of frames, got nan"},
        {"wait nan", 2, "test.script:1: expected a number of seconds, got nan"},
        {"wait 1e300", 2, "test.script:1: wait 1e300 would run more than 1e9 frames of 0.016667 s"},
        {"dt 1e-6\nwait 2000", 2, "test.script:2: wait 2000 would run more than 1e9 frames of 0.000001 s"},
        {"dt 1e-50", 2, "test.script:1: the frame step must be at least 1e-6 seconds, got 1e-50"},
        {"dt inf", 2, "test.script:1: expected a number of seconds above 0, got inf"},
        {"key Hyperspace", 2, "test.script:1: unknown key \"Hyperspace\""},
        {"call Machine Widget Poke", 2, "test.script:1: unknown class \"Widget\""},
        {"call Machine Gadget Kick", 2, "test.script:1: Gadget has no method \"Kick\""},
        {"call Machine Gadget Bump", 2, "test.script:1: method \"Bump\" needs an argument"},
        {"call Machine Gadget Bump \"two\"", 2, "test.script:1: expected a whole number (got \"two\")"},
        {"set Machine Gadget hitz 1", 2, "test.script:1: Gadget has no field \"hitz\""},
        {"set Machine Gadget word hello", 2, "test.script:1: expected a string in double quotes (got hello)"},
        {"set Machine Gadget mode Asleep", 2, "test.script:1: expected one of Idle, Busy (got Asleep)"},
        {"set Machine Gadget spot [1,2]", 2, "test.script:1: expected [x,y,z] (got [1,2])"},
        {"static-set Time.time 3", 2, "test.script:1: Time.time is read-only"},
        {"expect-static Gadget.slots 1", 2, "test.script:1: Gadget.slots has 3 elements: give an index 0..2"},
        {"expect-static Gadget.slots[3] 1", 2,
         "test.script:1: Gadget.slots has 3 elements: give an index 0..2"},
        {"static-call Gadget.Explode", 2, "test.script:1: no class-level operation \"Gadget.Explode\""},
        {"expect-log \"open", 2, "test.script:1: a string is not closed with \""},
        {"expect-file ../escape.txt \"x\"", 2,
         "test.script:1: the file must be a relative path inside the data directory"},
    };
    for (const Case& c : cases) {
        // The extra first line is a witness: its "poked 1" must be missing whenever the script is
        // rejected with code 2.
        const Result r = run("call Machine Gadget Poke\n" + c.script);
        EXPECT_EQ(r.code, c.code) << c.script << "\n" << r.output;
        // Lines count from the prepended call.
        std::string message = c.message;
        // Starts after the 12 characters of "test.script:", so it finds the colon behind the line
        // number and not the one before it.
        const size_t colon = message.find(':', std::string("test.script:").size());
        // For "test.script:2: expected ..." the colon is at 13, the text between is "2", and the
        // line becomes 3. The table can therefore number its lines as if each script stood alone.
        const int line = std::stoi(message.substr(12, colon - 12)) + 1;
        message = "test.script:" + std::to_string(line) + message.substr(colon);
        // The added newline makes the message match to its very end, so extra words after it would
        // fail the test.
        EXPECT_NE(r.output.find(message + "\n"), std::string::npos) << c.script << "\n" << r.output;
        // A malformed script runs nothing at all.
        if (c.code == 2) {
            EXPECT_EQ(r.output.find("poked"), std::string::npos) << c.script;
        }
    }
}

// An error in the log fails a headless run unless the script looked for it with expect-log.
TEST_F(RunnerTest, AnErrorTheScriptDidNotExpectFailsTheRun) {
    Result r = run("call Machine Gadget Complain\nframe");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("test.script: 1 error in the log that no expect-log accounts for, the first: "
                            "gadget says no\n"),
              std::string::npos)
        << r.output;
    // The expect-log comes after the error and matches it, so the error is accounted for and the
    // run passes.
    r = run("call Machine Gadget Complain\nexpect-log \"says no\"\nframe");
    EXPECT_EQ(r.code, 0) << r.output;
    // Here the expect-log runs before either error and matches another line, so both stay
    // unaccounted for. It also checks the plural wording.
    r = run("expect-log \"awake\"\ncall Machine Gadget Complain\ncall Machine Gadget Complain");
    EXPECT_NE(r.output.find("test.script: 2 errors in the log"), std::string::npos) << r.output;
}

TEST_F(RunnerTest, TolerantExpectationsAndFieldPaths) {
    // Both bounds of a range are included, and vectors are compared part by part: [1,2,3] lies
    // between [0,2,3] and [1,2,4]. Whole-number fields accept fractional bounds. A colour may be
    // given without its alpha. Rotations are compared in degrees, so 90 against 89.5 is within
    // 0.6. A tolerance of 0 is valid and asks for an exact match.
    const Result r = run(R"(frame
set Machine Gadget level 0.25
expect-near Machine Gadget level 0.3 0.06
expect-between Machine Gadget level 0.2 0.3
expect-between Machine Gadget hits -1 0.5
expect-near Machine Gadget spot [1.1,2,2.9] 0.11
expect-between Machine Gadget spot [0,2,3] [1,2,4]
expect-near Machine Gadget tint [1,0.5,0] 0.01
expect Machine Gadget cells[1].charge 2.5
set Machine Gadget cells[0].slot 9
expect Machine Gadget cells[0].slot 9
expect Machine Gadget cells[0].charge 1.5
set Machine Gadget spare.charge 4
expect-near Machine Gadget spare.charge 4 0
set Machine Transform rotation [0,90,0]
expect-near Machine Transform rotation [0,89.5,0] 0.6
expect-near Machine Transform eulerAngles [0,90,0] 0.01
expect-near Machine Transform position [0,0,0] 0
expect-near Machine Transform localRotation [0,90,0] 0.01
)");
    EXPECT_EQ(r.code, 0) << r.output;

    struct Case {
        std::string script;
        int code;
        std::string message;
    };
    // An index past the end of cells gives 1, because a list's length is known only while the game
    // runs. Using a member on a list, an index on a record, or an unknown member gives 2, because
    // the declared types already rule it out.
    const std::vector<Case> cases = {
        {"expect-near Machine Gadget level 2 0.1", 1,
         "test.script:1: expected Machine Gadget.level to be within 0.1 of 2, got 0.5"},
        {"expect-between Machine Gadget spot [0,0,0] [1,1,1]", 1,
         "test.script:1: expected Machine Gadget.spot to be between [0,0,0] and [1,1,1], got [1,2,3]"},
        {"expect-near Machine Transform rotation [0,10,0] 5", 1,
         "test.script:1: expected Machine Transform.rotation to be within 5 of [0,10,0], got [0,0,0]"},
        {"expect Machine Gadget cells[2].charge 1", 1,
         "test.script:1: cells[2].charge: a list of 2 has no element 2"},
        {"expect-near Machine Gadget word 1 1", 2,
         "test.script:1: expect-near needs a number, vector, colour or rotation field; word is a string"},
        {"expect-between Machine Transform rotation [0,0,0] [1,1,1]", 2,
         "test.script:1: a rotation has no range: use expect-near"},
        {"expect-near Machine Gadget level 1 -1", 2,
         "test.script:1: expected a tolerance of 0 or more, got -1"},
        {"expect-near Machine Gadget spot 1 1", 2, "test.script:1: expected [x,y,z] (got 1)"},
        {"expect-near Machine Gadget level 1", 2,
         "test.script:1: expected expect-near PATH CLASS FIELD VALUE TOLERANCE"},
        {"expect Machine Gadget cells.charge 1", 2, "test.script:1: \"cells\" is not a record"},
        {"expect Machine Gadget spare[0] 1", 2, "test.script:1: \"spare\" is not a list"},
        {"expect Machine Gadget spare.volts 1", 2, "test.script:1: Cell has no member \"volts\""},
        {"expect Machine Gadget cells[x] 1", 2,
         "test.script:1: expected a whole number in [] after \"cells\""},
        {"set Machine Gadget spare 1", 2,
         "test.script:1: a record is written member by member: FIELD.MEMBER"},
    };
    for (const Case& c : cases) {
        // Nothing is put in front of these scripts, so the line numbers in the table are used as
        // they stand.
        const Result failed = run(c.script);
        EXPECT_EQ(failed.code, c.code) << c.script << "\n" << failed.output;
        EXPECT_NE(failed.output.find(c.message + "\n"), std::string::npos) << c.script << "\n"
                                                                           << failed.output;
    }
}

TEST_F(RunnerTest, AFirstSceneCommandReplacesTheBuildsFirstScene) {
    // No frame is needed before expect-scene here: a scene command on the first line decides what
    // is loaded at the start, unlike one in mid-script, which waits for the next frame.
    const Result r = run("scene Away\nexpect-scene Away\nexpect-active Machine false\n");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.find("gadget awake"), std::string::npos) << "Home was never loaded";
}

TEST_F(RunnerTest, AFailedSceneLoadKeepsTheOldSceneAndFailsTheRun) {
    // The failed load does not stop the script. The lines after it describe Home still running
    // with its Machine, and the failure is counted and reported at the end.
    const Result r = run("frame\nscene Broken\nframe\nexpect-scene Home\nexpect-active Machine true\n");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find(
                  "error: cannot load scene \"Broken\": Broken.json: object \"X\": unknown class \"Nope\"\n"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("test.script: 1 scene load failed\n"), std::string::npos) << r.output;
}

TEST_F(RunnerTest, ExpectLogLooksOnlyAtLinesSinceThePreviousExpectLog) {
    const Result r = run(R"(call Machine Gadget Poke
expect-log "poked 1"
expect-no-log "poked 1"
call Machine Gadget Poke
expect-no-log "poked 3"
expect-log "poked 2"
expect-log "poked 2"
)");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("test.script:7: expected a log line containing \"poked 2\", got none"),
              std::string::npos)
        << r.output;
}

TEST_F(RunnerTest, CallFindsTheMethodOnTheComponentsOwnClassAsABindingDoes) {
    // Replaces the Home scene from SetUp, so it must come before run() reads the folder. The
    // component is a LoudGadget, while the binding names its base class, Gadget.
    write("scenes/Home.json",
          R"({"objects": [{"id": "loud", "name": "Loud", "components": [{"type": "LoudGadget"}]},
      {"name": "Canvas", "children": [{"name": "Play", "components": [{"type": "Button", "onClick": [
        {"target": {"ref": "loud", "component": "Gadget"}, "method": "Poke"}]}]}]}]})");
    // The script also says Gadget, and the component is found through its base. Hits staying 0
    // proves that the base Poke did not run; Bump, which LoudGadget does not replace, then raises
    // it to 3.
    const Result r = run(R"(call Loud Gadget Poke
expect-log "loud poke"
expect Loud Gadget hits 0
press Canvas/Play
expect-log "loud poke"
call Loud Gadget Bump 3
expect Loud Gadget hits 3
)");
    EXPECT_EQ(r.code, 0) << r.output;
}

TEST_F(RunnerTest, TheSameScriptGivesTheSameOutputByteForByte) {
    // The last line is meant to fail, so that the comparison covers a failure message with a
    // computed number in it.
    const std::string script = "dt 0.1\npress Canvas/Play\nwait 2.5\ncall Machine Gadget Tell \"done\"\n"
                               "expect Machine Gadget level 99\n";
    const Result first = run(script, {"--seed", "7"});
    const Result second = run(script, {"--seed", "7"});
    EXPECT_EQ(first.code, 1);
    EXPECT_EQ(first.output, second.output);
    // Adding 0.1 as a float 25 times ends just short of 3, so the printed value begins with 2.99.
    EXPECT_NE(first.output.find("test.script:5: expected Machine Gadget.level to be 99, got 2.99"),
              std::string::npos)
        << first.output; // 0.5 + 25 frames of 0.1
}

TEST_F(RunnerTest, TheCommandLineIsChecked) {
    engine::runner::RunnerOptions options;
    options.command = "game run"; // the program names itself
    // Covers no arguments, an option without its value, a script that is missing or is a folder,
    // steps that are zero, infinite or too small, a seed that is not a number, and an unknown
    // option. Each must give 2 and print the usage line under the name set above.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"--script"},
                                               {"--script", (dir_ / "missing.script").string()},
                                               {"--script", dir_.string()},
                                               {"--script", "x", "--dt", "0"},
                                               {"--script", "x", "--dt", "inf"},
                                               {"--script", "x", "--dt", "1e-40"},
                                               {"--script", "x", "--seed", "many"},
                                               {"--script", "x", "--colour", "red"}}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(engine::runner::runCommand(args, options), 2);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("usage: game run --script FILE"),
                  std::string::npos);
    }
    // Each kind is made at the same path in turn, and the message must give that path followed by
    // the reason belonging to the kind.
    for (const auto& bad : test_support::unreadableKinds()) {
        bad.make(dir_ / "odd.script");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(engine::runner::runCommand({"--script", (dir_ / "odd.script").string()}, options), 2);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                      "cannot read the script " + (dir_ / "odd.script").string() + ": " + bad.reason),
                  std::string::npos)
            << bad.kind;
    }
}

} // namespace
