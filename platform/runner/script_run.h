#pragma once
// One run of a script: every line is checked before the first frame (a malformed line ends the
// run with exit code 2), then the commands run in order against the world.

#include "engine/object/reflection.h"
#include "engine/scene/detail/scene_values.h"
#include "input/key_code.h"
#include "runner/field_path.h"
#include "runner/script.h"
#include "runner/script_host.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace engine::runner {

// Bounds that keep every run finite: a frame step of at least a microsecond (a smaller one
// would not advance the clocks), and no command running more frames than this.
inline constexpr float MinFrameStep = 1e-6f; // the frame step is a float
inline constexpr double MaxFramesPerCommand = 1e9;

// Ends the run: the message is printed as "FILE:LINE: message".
struct StopRun {
    int exitCode;
    std::string message;
};

// A script line with what checking it found: the class, field, method, key, ...
struct Step {
    ScriptLine line;
    int count = 1;
    double number = 0;
    bool flag = false;
    KeyCode key = KeyCode::None;
    std::string path, text;
    const TypeInfo* type = nullptr;
    FieldPath field;                        // set, expect, expect-near, expect-between
    std::vector<const MethodInfo*> methods; // call: the overloads of `text` that accept the argument
    const StaticFieldInfo* staticField = nullptr;
    const StaticMethodInfo* staticMethod = nullptr;
    int index = -1;
    std::optional<Literal> literal;
    std::optional<Literal> bound;                     // expect-near's tolerance, expect-between's high end
    const ScriptHost::Command* hostCommand = nullptr; // a command of the host's own
};

class ScriptRun {
public:
    // Frames and inputs go through `host` (the headless defaults when none is given).
    ScriptRun(std::string file, World& world, ScriptHost* host = nullptr)
        : file_(std::move(file)), world_(world), host_(host ? *host : defaultHost_) {}

    // Reads and checks the whole script; throws StopRun with exit code 2 on a malformed line.
    void load(const std::string& text);
    // Runs it, after loading `firstScene` if one is named; throws StopRun with exit code 1
    // when an expectation fails.
    void run(const std::string& firstScene = {});
    // The errors logged since the script last looked at the log (a passing expect-log, which
    // accounts for every line before it): content errors the script did not expect.
    std::vector<std::string> unexpectedErrors() const;

private:
    Step prepare(const ScriptLine& line);
    void execute(const Step& step);
    [[noreturn]] void malformed(const ScriptLine& line, const std::string& what) const;
    [[noreturn]] void failed(const ScriptLine& line, const std::string& what) const;
    GameObject& objectOrFail(const Step& step, const std::string& path) const;
    Component& componentOrFail(const Step& step) const;
    Value valueOrFail(const Step& step, const ValueShape& shape) const;
    void expectLog(const Step& step, bool present);
    Value fieldOrFail(const Step& step, const Component& component) const;
    void expectNumbers(const Step& step, Component& component);

    std::string file_;
    World& world_;
    ScriptHost defaultHost_;
    ScriptHost& host_;
    std::vector<Step> steps_;
    size_t logMark_ = 0;
    double checkStep_ = 0; // while checking: the frame step the line being checked will run with
};

} // namespace engine::runner
