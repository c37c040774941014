/*
 * Runs a test script against a world in two passes. The first turns each line into a Step,
 * checking its arguments, classes, fields and methods before anything runs; the second loads a
 * scene and carries out the steps in order. Objects and components are looked up only when their
 * step runs, since earlier steps may create or change them. Every problem leaves by a thrown
 * StopRun, with code 2 for a malformed line and 1 for a failed step. The passes share the list of
 * steps, and a mark in the log records how far the expected log lines have been read.
 */
#include "runner/script_run.h"

#include "engine/core/settings_store.h"

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/object/binding.h"
#include "engine/scene/scene_manager.h"
#include "engine/world/world.h"
#include "input/input.h"
#include "runner/script_values.h"
#include "ui/layout/hit_test.h"
#include "ui/widgets/button.h"
#include "ui/widgets/text.h"

#include <cmath>
#include <sstream>

namespace engine::runner {

namespace {
// One built-in command. The counts cover the arguments only, not the command word, and the usage
// text goes into the error when they do not fit.
struct Arity {
    const char* command;
    size_t min, max;
    const char* usage;
};
// A name listed here hides a host command of the same name, because prepare asks the host only
// when this table has no match. A new entry also needs a branch in execute, which does nothing for
// a name it does not know, and one in prepare if it takes arguments.
constexpr Arity kCommands[] = {
    {"scene", 1, 1, "scene NAME"},
    {"frame", 0, 1, "frame [N]"},
    {"dt", 1, 1, "dt SECONDS"},
    {"wait", 1, 1, "wait SECONDS"},
    {"key", 1, 1, "key NAME"},
    {"pointer", 0, 0, "pointer"},
    {"axis", 2, 2, "axis NAME VALUE"},
    {"press", 1, 1, "press PATH"},
    {"call", 3, 4, "call PATH CLASS METHOD [ARG]"},
    {"set", 4, 4, "set PATH CLASS FIELD VALUE"},
    {"activate", 1, 1, "activate PATH"},
    {"deactivate", 1, 1, "deactivate PATH"},
    {"add", 2, 2, "add PATH CLASS"},
    {"static-set", 2, 2, "static-set CLASS.FIELD[INDEX] VALUE"},
    {"static-call", 1, 1, "static-call CLASS.METHOD"},
    {"expect", 4, 4, "expect PATH CLASS FIELD VALUE"},
    {"expect-near", 5, 5, "expect-near PATH CLASS FIELD VALUE TOLERANCE"},
    {"expect-between", 5, 5, "expect-between PATH CLASS FIELD LOW HIGH"},
    {"expect-static", 2, 2, "expect-static CLASS.FIELD[INDEX] VALUE"},
    {"expect-active", 2, 2, "expect-active PATH true/false"},
    {"expect-active-self", 2, 2, "expect-active-self PATH true/false"},
    {"expect-text", 2, 2, "expect-text PATH TEXT"},
    {"expect-scene", 1, 1, "expect-scene NAME"},
    {"expect-log", 1, 1, "expect-log TEXT"},
    {"expect-no-log", 1, 1, "expect-no-log TEXT"},
    {"expect-file", 2, 2, "expect-file NAME TEXT"},
    {"setting", 2, 2, "setting KEY VALUE"},
    {"expect-setting", 2, 2, "expect-setting KEY VALUE"},
};
} // namespace

// Always throws. Callers rely on that: they dereference a pointer or an optional straight after
// the call without another test.
void ScriptRun::malformed(const ScriptLine& line, const std::string& what) const {
    throw StopRun{2, file_ + ":" + std::to_string(line.number) + ": " + what};
}

// The counterpart of malformed for a step that was well formed but did not succeed. It always
// throws too, so the first failure ends the run.
void ScriptRun::failed(const ScriptLine& line, const std::string& what) const {
    throw StopRun{1, file_ + ":" + std::to_string(line.number) + ": " + what};
}

// Every line is prepared before run is called, so a mistake on the last line is reported without a
// single step having been executed. The starting frame step is taken from the world here and then
// follows the dt lines as they are read.
void ScriptRun::load(const std::string& text) {
    checkStep_ = world_.frameStep();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string error;
        ScriptLine line;
        line.number = number;
        auto tokens = tokenize(raw, error);
        if (!tokens) malformed(line, error);
        // Skipped lines have been counted already, so the numbers in messages match the script as
        // an editor shows it.
        if (tokens->empty()) continue;
        // Otherwise "frame" in quotes would pass as the command frame, because the text of a token
        // no longer holds its quotes.
        if ((*tokens)[0].quoted) malformed(line, "a line starts with a command, not a string");
        line.command = (*tokens)[0].text;
        line.args.assign(tokens->begin() + 1, tokens->end());
        steps_.push_back(prepare(line));
    }
}

// Fills only those parts of the Step that its command uses; execute reads the same parts back
// without checking them again. The checks need type information but no scene, so a path is stored
// as written and a wrong one shows up only when the step runs.
Step ScriptRun::prepare(const ScriptLine& line) {
    Step step;
    step.line = line;
    const Arity* arity = nullptr;
    for (const Arity& a : kCommands)
        if (line.command == a.command) arity = &a;
    const auto& args = line.args;
    if (!arity) {
        // The step keeps a pointer into the host's list, so the host must return the same vector,
        // with its elements in place, until the run is over.
        for (const ScriptHost::Command& command : host_.commands())
            if (command.name == line.command) step.hostCommand = &command;
        if (!step.hostCommand) malformed(line, "unknown command " + inQuotes(line.command));
        if (args.size() < step.hostCommand->minArgs || args.size() > step.hostCommand->maxArgs)
            malformed(line, "expected " + step.hostCommand->usage);
        // The argument count is checked first, so the host's check can index its required
        // arguments.
        if (std::string problem = step.hostCommand->check(args); !problem.empty()) malformed(line, problem);
        return step;
    }
    if (args.size() < arity->min || args.size() > arity->max)
        malformed(line, "expected " + std::string(arity->usage));
    const std::string& c = line.command;

    // The helpers below end in malformed on bad input, so whatever they return has been checked.
    // Some also write into step.
    auto literal = [&](const Token& token) {
        std::string error;
        auto lit = parseLiteral(token, error);
        if (!lit) malformed(line, error);
        return *lit;
    };
    auto seconds = [&](const Token& token, bool zeroAllowed) {
        Literal lit = literal(token);
        // Written so that NaN fails too.
        const bool valid = lit.kind == Literal::Kind::Number && std::isfinite(lit.number) &&
                           (zeroAllowed ? lit.number >= 0 : lit.number > 0);
        if (!valid)
            malformed(line, "expected a number of seconds" + std::string(zeroAllowed ? "" : " above 0") +
                                ", got " + lit.source);
        return lit.number;
    };
    auto componentClass = [&](const Token& token) {
        const TypeInfo* type = TypeInfo::findByName(token.text);
        if (!type) malformed(line, "unknown class " + inQuotes(token.text));
        return type;
    };
    // Reads step.type, so the class must have been stored in the step before this is called.
    auto fieldOf = [&](const Token& token) {
        FieldPath path;
        if (std::string problem = resolveFieldPath(*step.type, token.text, path); !problem.empty())
            malformed(line, problem);
        return path;
    };
    // Tests the literal against the shape but returns it unconverted; valueOrFail makes the Value
    // when the step runs.
    auto checkedValue = [&](const Token& token, const ValueShape& shape) {
        Literal lit = literal(token);
        const std::string problem = checkLiteral(lit, shape);
        if (!problem.empty()) malformed(line, problem);
        return lit;
    };
    // Sets both step.index and step.staticField. A negative size marks a field that is not an
    // array.
    auto staticField = [&](const Token& token) {
        std::string name;
        if (!splitIndex(token.text, name, step.index))
            malformed(line, "expected CLASS.FIELD or CLASS.FIELD[INDEX]");
        step.staticField = findStaticField(name);
        if (!step.staticField) malformed(line, "no class-level field " + inQuotes(name));
        // splitIndex gives -1 when no index is written, so an array named without one fails here
        // as well. With a size of 4, the indices 0 to 3 pass.
        if (step.staticField->size >= 0 && (step.index < 0 || step.index >= step.staticField->size))
            malformed(line, name + " has " + std::to_string(step.staticField->size) +
                                " elements: give an index 0.." + std::to_string(step.staticField->size - 1));
        if (step.staticField->size < 0 && step.index >= 0) malformed(line, name + " is not an array");
    };

    if (c == "scene" || c == "expect-scene" || c == "expect-log" || c == "expect-no-log") {
        step.text = args[0].text;
    } else if (c == "frame") {
        if (!args.empty()) {
            Literal lit = literal(args[0]);
            // The range is tested on the double, before the cast to int below, which would be
            // undefined for a value that does not fit. A count written as 2.0 is refused, since
            // integer goes by the spelling.
            if (lit.kind != Literal::Kind::Number || !lit.integer ||
                !(lit.number >= 0 && lit.number <= MaxFramesPerCommand))
                malformed(line, "expected a whole number of frames, got " + lit.source);
            step.count = static_cast<int>(lit.number);
        }
    } else if (c == "dt") {
        step.number = seconds(args[0], false);
        // Compared as a float because the world receives a float: 1e-50 is above 0 as a double but
        // becomes 0 when narrowed. The lower limit also keeps the division for wait away from
        // zero.
        if (!(static_cast<float>(step.number) >= MinFrameStep))
            malformed(line, "the frame step must be at least 1e-6 seconds, got " + args[0].text);
        // Later wait lines are measured with this step, just as the world will have it when they
        // run. That holds because steps run in the order they are read.
        checkStep_ = static_cast<float>(step.number);
    } else if (c == "wait") {
        step.number = seconds(args[0], true);
        // An estimate of the frames needed: after dt 0.02, wait 3 comes to about 150. It stops a
        // mistyped duration from keeping the run busy almost without end.
        if (step.number / checkStep_ > MaxFramesPerCommand)
            malformed(line, "wait " + args[0].text + " would run more than 1e9 frames of " +
                                std::to_string(checkStep_) + " s");
    } else if (c == "key") {
        auto key = keyCodeFromName(args[0].text);
        if (!key) malformed(line, "unknown key " + inQuotes(args[0].text));
        step.key = *key;
    } else if (c == "axis") {
        step.text = args[0].text;
        Literal lit = literal(args[1]);
        if (lit.kind != Literal::Kind::Number) malformed(line, "expected a number, got " + lit.source);
        step.number = lit.number;
    } else if (c == "press" || c == "activate" || c == "deactivate") {
        step.path = args[0].text;
    } else if (c == "add") {
        step.path = args[0].text;
        step.type = componentClass(args[1]);
        // Refused while loading, so that addComponent is not reached with a class that cannot be
        // created.
        if (!step.type->canCreate()) malformed(line, step.type->name() + " cannot be added to an object");
    } else if (c == "call") {
        step.path = args[0].text;
        step.type = componentClass(args[1]);
        step.text = args[2].text;
        // A method name can have several overloads. Those that fit the argument as written are
        // collected, and the call is malformed only if none is left.
        const auto overloads = step.type->findMethods(args[2].text);
        if (overloads.empty())
            malformed(line, step.type->name() + " has no method " + inQuotes(args[2].text));
        std::string problem;
        if (args.size() == 4) step.literal = literal(args[3]);
        for (const MethodInfo* m : overloads) {
            // Without an argument only the overloads that take none fit, which are the ones whose
            // argType is Null.
            if (!step.literal) {
                if (m->argType == ValueType::Null) step.methods.push_back(m);
            } else if (m->argType != ValueType::Null) {
                // The first refusal is kept for the message. It is shown only if no other overload
                // accepts the literal.
                const std::string p = checkLiteral(*step.literal, ValueShape::argumentOf(*m));
                if (p.empty())
                    step.methods.push_back(m);
                else if (problem.empty())
                    problem = p;
            }
        }
        // Three cases: no argument was given but each overload needs one; one was given but no
        // overload takes any, so no refusal was recorded; or the overloads that take one all
        // refused it, and the first reason is shown.
        if (step.methods.empty())
            malformed(line, !step.literal     ? "method " + inQuotes(args[2].text) + " needs an argument"
                            : problem.empty() ? "method " + inQuotes(args[2].text) + " takes no argument"
                                              : problem);
    } else if (c == "set" || c == "expect") {
        step.path = args[0].text;
        step.type = componentClass(args[1]);
        // The field is looked up on the class stored one line above, and its shape then decides
        // which literals are accepted.
        step.field = fieldOf(args[2]);
        step.literal = checkedValue(args[3], step.field.shape);
    } else if (c == "expect-near" || c == "expect-between") {
        step.path = args[0].text;
        step.type = componentClass(args[1]);
        step.field = fieldOf(args[2]);
        const ValueType t = step.field.shape.type;
        // A rotation is accepted for expect-near only, where a single angle can measure the
        // distance.
        const bool rotation = t == ValueType::Quaternion;
        if (t != ValueType::Float && t != ValueType::Int && t != ValueType::Vector2 &&
            t != ValueType::Vector3 && t != ValueType::Color && !rotation)
            malformed(line, c + " needs a number, vector, colour or rotation field; " + step.field.text +
                                " is a " + valueTypeName(t));
        if (rotation && c == "expect-between") malformed(line, "a rotation has no range: use expect-near");
        // Ints compare with fractional bounds too.
        const ValueShape shape{t == ValueType::Int ? ValueType::Float : t};
        step.literal = checkedValue(args[3], shape);
        if (c == "expect-near") {
            // One number serves all components of a vector or colour, and for a rotation it is an
            // angle in degrees. The negated test also refuses NaN.
            Literal tolerance = literal(args[4]);
            if (tolerance.kind != Literal::Kind::Number || !(tolerance.number >= 0))
                malformed(line, "expected a tolerance of 0 or more, got " + tolerance.source);
            step.bound = tolerance;
        } else {
            // The upper bound has the same shape as the lower one, so a vector field takes a
            // vector for each.
            step.bound = checkedValue(args[4], shape);
        }
    } else if (c == "static-set" || c == "expect-static") {
        staticField(args[0]);
        // A field without a setter can still be read by expect-static. execute calls set without
        // testing it, so this check has to come first.
        if (c == "static-set" && !step.staticField->set)
            malformed(line, step.staticField->name + " is read-only");
        step.literal = checkedValue(args[1], ValueShape{step.staticField->type});
    } else if (c == "static-call") {
        step.staticMethod = findStaticMethod(args[0].text);
        if (!step.staticMethod) malformed(line, "no class-level operation " + inQuotes(args[0].text));
    } else if (c == "expect-active" || c == "expect-active-self") {
        step.path = args[0].text;
        Literal lit = literal(args[1]);
        // Only the bare words true and false pass; "true" in quotes is a string.
        if (lit.kind != Literal::Kind::Bool) malformed(line, "expected true or false, got " + lit.source);
        step.flag = lit.boolean;
    } else if (c == "expect-text") {
        step.path = args[0].text;
        // The text is taken as written, quoted or not, so a bare 5 is compared as the text 5.
        step.text = args[1].text;
    } else if (c == "setting" || c == "expect-setting") {
        step.text = args[0].text;
        Literal lit = literal(args[1]);
        if (lit.kind != Literal::Kind::Number && lit.kind != Literal::Kind::String &&
            lit.kind != Literal::Kind::Word)
            malformed(line, "expected a number or a text, got " + lit.source);
        step.literal = lit;
    } else if (c == "expect-file") {
        // The name is joined to the data directory when the step runs, so it is checked here,
        // before any file is touched.
        if (!isSafeSceneFileName(args[0].text))
            malformed(line, "the file must be a relative path inside the data directory");
        step.path = args[0].text;
        step.text = args[1].text;
    }
    return step;
}

// Looks the path up afresh on each call, so a step sees the scene as the earlier steps left it.
GameObject& ScriptRun::objectOrFail(const Step& step, const std::string& path) const {
    GameObject* object = objectAt(path);
    if (!object) failed(step.line, "no object at " + path);
    return *object;
}

// Reports a missing object before a missing component, so the message tells which part of the
// address was wrong.
Component& ScriptRun::componentOrFail(const Step& step) const {
    GameObject& object = objectOrFail(step, step.path);
    Component* component = object.getComponent(*step.type);
    if (!component) failed(step.line, "no " + step.type->name() + " on " + step.path);
    return *component;
}

// Needs a step whose literal is set. Conversion waits until the step runs because a literal such
// as @PATH names an object of the scene, which may be absent even though the literal passed its
// check while loading.
Value ScriptRun::valueOrFail(const Step& step, const ValueShape& shape) const {
    Value value;
    std::string missing;
    if (!literalToValue(*step.literal, shape, value, missing)) failed(step.line, missing);
    return value;
}

Value ScriptRun::fieldOrFail(const Step& step, const Component& component) const {
    Value value;
    std::string problem;
    if (!readField(step.field, component, value, problem)) failed(step.line, problem);
    return value;
}

namespace {
// The components of a number, vector or colour value, and of a literal as written (compared
// in double precision, so that a bound written as 0.05 means 0.05).
std::vector<double> components(const Value& v) {
    if (v.is<Vector2>()) return {v.as<Vector2>().x, v.as<Vector2>().y};
    if (v.is<Vector3>()) return {v.as<Vector3>().x, v.as<Vector3>().y, v.as<Vector3>().z};
    if (v.is<Color>()) return {v.as<Color>().r, v.as<Color>().g, v.as<Color>().b, v.as<Color>().a};
    // A rotation reaches this line as well, but expectNumbers compares it as a quaternion and does
    // not use these numbers.
    return {v.toFloat()};
}
// Any kind other than a vector yields its number field, so the literal must have been checked
// against a numeric shape beforehand.
std::vector<double> components(const Literal& lit) {
    return lit.kind == Literal::Kind::Vector ? lit.elements : std::vector<double>{lit.number};
}
} // namespace

// Reads the field once and compares it component by component; the first one out of range fails
// the step, and the message shows the whole value.
void ScriptRun::expectNumbers(const Step& step, Component& component) {
    const ValueType t = step.field.shape.type;
    const Value actual = fieldOrFail(step, component);
    const std::string name = step.path + " " + step.type->name() + "." + step.field.text;
    const std::string got = ", got " + valueText(actual, step.field.shape);
    const std::vector<double> a = components(actual), first = components(*step.literal);
    if (step.line.command == "expect-near") {
        const double tolerance = step.bound->number;
        const std::string what =
            "expected " + name + " to be within " + step.bound->source + " of " + step.literal->source;
        if (t == ValueType::Quaternion) { // the angle between the two rotations, in degrees
            // The literal's three elements are read as Euler angles. Comparing the angle between
            // the rotations avoids a false failure when the same rotation is written with
            // different angles, such as 350 and -10.
            const Quaternion expected = Quaternion::Euler(
                static_cast<float>(first[0]), static_cast<float>(first[1]), static_cast<float>(first[2]));
            if (!(Quaternion::Angle(actual.as<Quaternion>(), expected) <= tolerance))
                failed(step.line, what + got);
            return;
        }
        // With a tolerance of 0.1 around [1,2,3], the value (1, 2.05, 3.2) fails on its third
        // component, which is 0.2 away. The comparison is negated so that NaN fails instead of
        // slipping through.
        for (size_t i = 0; i < a.size() && i < first.size(); ++i)
            if (!(std::fabs(a[i] - first[i]) <= tolerance)) failed(step.line, what + got);
        return;
    }
    const std::vector<double> high = components(*step.bound);
    // Each component has its own range, with both ends included: between [0,0] and [1,5], the
    // value (0.5, 6) fails because 6 is above 5.
    for (size_t i = 0; i < a.size() && i < first.size() && i < high.size(); ++i)
        if (!(a[i] >= first[i] && a[i] <= high[i]))
            failed(step.line, "expected " + name + " to be between " + step.literal->source + " and " +
                                  step.bound->source + got);
}

// Searches the lines written since the last expect-log that succeeded, for both the wanted and the
// unwanted text. With a mark of 120 and 100 lines dropped, the search starts at index 20 of the
// lines still held; with 150 dropped it starts at 0.
void ScriptRun::expectLog(const Step& step, bool present) {
    const auto& lines = Log::lines();
    const std::string* found = nullptr;
    // logMark_ counts lines written, so it stays right when the capture drops old lines.
    const size_t start = logMark_ > Log::dropped() ? logMark_ - Log::dropped() : 0;
    for (size_t i = start; i < lines.size() && !found; ++i)
        if (lines[i].text.find(step.text) != std::string::npos) found = &lines[i].text;
    if (present && !found)
        failed(step.line, "expected a log line containing " + inQuotes(step.text) + ", got none");
    if (!present && found)
        failed(step.line,
               "expected no log line containing " + inQuotes(step.text) + ", got " + inQuotes(*found));
    // The mark moves past every line captured so far, not just the one found. A second expect-log
    // therefore needs a line written after this one, while expect-no-log leaves the mark alone.
    if (present) logMark_ = Log::dropped() + lines.size();
}

// Counts only errors after the mark, so a successful expect-log accounts for the error it names
// and for all lines before it.
std::vector<std::string> ScriptRun::unexpectedErrors() const {
    const auto& lines = Log::lines();
    std::vector<std::string> errors;
    for (size_t i = logMark_ > Log::dropped() ? logMark_ - Log::dropped() : 0; i < lines.size(); ++i)
        if (lines[i].level == LogLevel::Error) errors.push_back(lines[i].text);
    return errors;
}

// An explicit first scene takes precedence over the script. Failing that, a leading scene command
// names the scene to start in, and without either the scene with index 0 is loaded.
void ScriptRun::run(const std::string& firstScene) {
    size_t first = 0;
    if (!firstScene.empty()) {
        SceneManager::loadSceneNow(firstScene);
    } else if (!steps_.empty() && steps_[0].line.command == "scene") {
        SceneManager::loadSceneNow(steps_[0].text);
        // The leading scene step has just been carried out, so the loop must not load it a second
        // time. When firstScene is given, such a step still runs in its turn.
        first = 1;
    } else {
        SceneManager::loadSceneNow(0);
    }
    for (size_t i = first; i < steps_.size(); ++i) {
        execute(steps_[i]);
        // Tested after every step, the last included, so a run cut short by closing the window
        // does not count as passed.
        if (host_.closed()) failed(steps_[i].line, "the window was closed; the script stopped here");
    }
}

// Carries out one prepared step. Pointers such as step.type, step.staticField and
// step.staticMethod are used untested, because prepare stores them for exactly the commands that
// read them here.
void ScriptRun::execute(const Step& step) {
    const std::string& c = step.line.command;
    if (step.hostCommand) {
        if (std::string failure = step.hostCommand->run(step.line.args); !failure.empty())
            failed(step.line, failure);
    } else if (c == "scene") {
        SceneManager::LoadScene(step.text);
    } else if (c == "frame") {
        host_.runFrames(world_, step.count);
    } else if (c == "dt") {
        // Narrowed to float in the same way as in prepare, so the estimate made for wait used the
        // same step.
        world_.setFrameStep(static_cast<float>(step.number));
    } else if (c == "wait") {
        host_.runFor(world_, static_cast<float>(step.number));
    } else if (c == "key") {
        host_.pressKey(step.key);
    } else if (c == "pointer") {
        host_.pressPointer();
    } else if (c == "axis") {
        Input::setAxis(step.text, static_cast<float>(step.number));
    } else if (c == "press") {
        GameObject& object = objectOrFail(step, step.path);
        Button* button = object.getComponent<Button>();
        if (!button) failed(step.line, "no Button on " + step.path);
        // Tested before the widget is looked for on the screen, so an inactive button is reported
        // as such and not as covered.
        if (!object.activeInHierarchy())
            failed(step.line, "cannot press " + step.path + ": it is not active");
        // A player's tap lands on the topmost widget at the button's centre (a lock icon
        // over a locked level takes it).
        if (const auto centre = widgetCentre(object)) {
            // The button itself may be on top, and so may one of its children, such as its label.
            // If no widget is found at the centre, the press goes on and the host's tap decides.
            GameObject* top = topmostWidgetAt(*centre);
            if (top && top != &object && !top->isChildOf(&object))
                failed(step.line, "cannot press " + step.path + ": it is covered by " + top->path());
        }
        if (std::string failure = host_.tap(object, *button); !failure.empty())
            failed(step.line, "cannot press " + step.path + ": " + failure);
    } else if (c == "call") {
        // The argument is read as the first overload that accepts it takes it; the method is then
        // found as a binding or a delayed call finds it, on the component's own class.
        Component& component = componentOrFail(step);
        // prepare refuses a call without a fitting overload, so front() has an element to return.
        // Without a literal the argument is an empty Value.
        const Value arg =
            step.literal ? valueOrFail(step, ValueShape::argumentOf(*step.methods.front())) : Value();
        const MethodInfo* method = findMethodFor(component.type(), step.text, arg);
        if (!method)
            failed(step.line,
                   "cannot call " + inQuotes(step.text) + " on " + step.path + " with " + arg.toString());
        method->invoke(component, arg);
    } else if (c == "set") {
        Component& component = componentOrFail(step);
        std::string problem;
        // The literal is converted before the write, so a value that cannot be resolved leaves the
        // field as it was.
        if (!writeField(step.field, component, valueOrFail(step, step.field.shape), problem))
            failed(step.line, problem);
    } else if (c == "activate" || c == "deactivate") {
        objectOrFail(step, step.path).setActive(c == "activate");
    } else if (c == "add") {
        objectOrFail(step, step.path).addComponent(*step.type);
    } else if (c == "static-set") {
        // The index is -1 for a field that is not an array.
        step.staticField->set(step.index, valueOrFail(step, ValueShape{step.staticField->type}));
    } else if (c == "static-call") {
        step.staticMethod->invoke();
    } else if (c == "expect") {
        Component& component = componentOrFail(step);
        const ValueShape& shape = step.field.shape;
        const Value expected = valueOrFail(step, shape);
        const Value actual = fieldOrFail(step, component);
        // Exact counterpart of expect-near: both sides are handed to sameValue with the field's
        // shape, and no tolerance is given.
        if (!sameValue(actual, expected, shape))
            failed(step.line, "expected " + step.path + " " + step.type->name() + "." + step.field.text +
                                  " to be " + valueText(expected, shape) + ", got " +
                                  valueText(actual, shape));
    } else if (c == "expect-near" || c == "expect-between") {
        expectNumbers(step, componentOrFail(step));
    } else if (c == "expect-static") {
        const ValueShape shape{step.staticField->type};
        const Value expected = valueOrFail(step, shape);
        const Value actual = step.staticField->get(step.index);
        const std::string name =
            step.staticField->name + (step.index >= 0 ? "[" + std::to_string(step.index) + "]" : "");
        if (!sameValue(actual, expected, shape))
            failed(step.line, "expected " + name + " to be " + valueText(expected, shape) + ", got " +
                                  valueText(actual, shape));
    } else if (c == "expect-active") {
        GameObject* object = objectAt(step.path);
        // A missing object counts as inactive, so expecting false passes when nothing is at the
        // path. Only expecting true reports the absence, with a message of its own.
        if (!object && step.flag) failed(step.line, "no object at " + step.path);
        const bool active = object && object->activeInHierarchy();
        if (active != step.flag)
            failed(step.line, "expected " + step.path + " to be " + (step.flag ? "active" : "inactive") +
                                  ", got " + (active ? "active" : "inactive"));
    } else if (c == "expect-active-self") {
        // Here the object must exist whichever flag is expected. The flag is the object's own, so
        // it can be true while an inactive parent makes expect-active see the object as inactive.
        const bool active = objectOrFail(step, step.path).activeSelf();
        if (active != step.flag)
            failed(step.line, "expected " + step.path + "'s own flag to be " +
                                  (step.flag ? "active" : "inactive") + ", got " +
                                  (active ? "active" : "inactive"));
    } else if (c == "expect-text") {
        GameObject& object = objectOrFail(step, step.path);
        Text* text = object.getComponent<Text>();
        if (!text) failed(step.line, "no Text on " + step.path);
        // The whole text must match, unlike expect-log and expect-file, which look for a part of
        // it.
        if (text->text != step.text)
            failed(step.line, "expected text " + inQuotes(step.text) + " on " + step.path + ", got " +
                                  inQuotes(text->text));
    } else if (c == "expect-scene") {
        const std::string name = SceneManager::activeSceneName();
        if (name != step.text)
            failed(step.line, "expected scene " + inQuotes(step.text) + ", got " + inQuotes(name));
    } else if (c == "expect-log" || c == "expect-no-log") {
        expectLog(step, c == "expect-log");
    } else if (c == "setting") {
        const Literal& v = *step.literal;
        // The spelling picks the stored type: 3 is stored as an int, 3.0 as a float, and a string
        // or word as text. 3000000000 has no fraction but is beyond the int range, so it goes in
        // as a float instead of overflowing the cast.
        if (v.kind != Literal::Kind::Number)
            SettingsStore::SetString(step.text, v.text);
        else if (v.integer && std::fabs(v.number) <= 2147483647.0)
            SettingsStore::SetInt(step.text, static_cast<int>(v.number));
        else
            SettingsStore::SetFloat(step.text, static_cast<float>(v.number));
    } else if (c == "expect-setting") {
        const Literal& v = *step.literal;
        // Tested separately, so a key that was never stored is reported as missing and not as
        // holding a default.
        if (!SettingsStore::HasKey(step.text))
            failed(step.line, "expected setting " + inQuotes(step.text) + ", got none");
        if (v.kind == Literal::Kind::Number) {
            // NAN is the fallback because it fails the comparison below, whereas a fallback of 0
            // would match an expected 0. The small tolerance absorbs the rounding of a double to a
            // float: 0.1 comes back as about 0.1000000015.
            const float got = SettingsStore::GetFloat(step.text, NAN);
            if (!(std::fabs(got - v.number) <= 1e-4))
                failed(step.line, "expected setting " + inQuotes(step.text) + " to be " + v.source +
                                      ", got " +
                                      inQuotes(SettingsStore::GetString(step.text, std::to_string(got))));
        } else if (const std::string got = SettingsStore::GetString(step.text); got != v.text) {
            failed(step.line, "expected setting " + inQuotes(step.text) + " to be " + inQuotes(v.text) +
                                  ", got " + inQuotes(got));
        }
    } else if (c == "expect-file") {
        std::string why;
        const std::optional<std::string> content =
            readFile(Application::persistentDataPath() / step.path, &why);
        if (!content)
            failed(step.line, "expected file " + step.path + " to contain " + inQuotes(step.text) +
                                  ", got none (" + why + ")");
        std::string text = *content;
        if (text.find(step.text) == std::string::npos) {
            // Only the message is shortened. The search above has covered the whole file, so a
            // match after the first 200 characters still counts.
            if (text.size() > 200) text = text.substr(0, 200) + "...";
            failed(step.line, "expected file " + step.path + " to contain " + inQuotes(step.text) + ", got " +
                                  inQuotes(text));
        }
    }
}

} // namespace engine::runner
