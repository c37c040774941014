#pragma once
// Where a script's frames and inputs go. The headless runner uses the defaults: frames on the
// simulated clock, keys and taps straight into the input package and the buttons. Another
// host (the desktop window) draws every frame, sends keys and taps through its own event
// queue, and adds commands of its own (screenshots, pixel probes).

#include "input/key_code.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class World;
} // namespace engine

namespace engine::runner {

struct Token;

class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    virtual void runFrames(World& world, int count);
    virtual void runFor(World& world, float realSeconds); // frames until that much real time passed
    virtual void pressKey(KeyCode key);                   // down in the next frame, up in the one after
    virtual void pressPointer();
    // A tap on a button that is active and not covered at its centre. "" when it landed, else
    // what went wrong (the run fails with it).
    virtual std::string tap(GameObject& object, Button& button);

    // A command of the host's own, checked with the whole script and run in its turn.
    struct Command {
        std::string name;
        size_t minArgs = 0, maxArgs = 0;
        std::string usage;
        // "" or what is wrong with the arguments (a malformed line, exit code 2).
        std::function<std::string(const std::vector<Token>&)> check;
        // "" or what failed (exit code 1).
        std::function<std::string(const std::vector<Token>&)> run;
    };
    virtual const std::vector<Command>& commands() const;

    // Whether the run must stop (the window was closed): the host's frames end at once, and the
    // script stops after the step it is in.
    virtual bool closed() const { return false; }
};

} // namespace engine::runner
