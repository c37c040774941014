#include "runner/script_host.h"

#include "engine/world/world.h"
#include "input/input.h"
#include "ui/widgets/button.h"

namespace engine::runner {

void ScriptHost::runFrames(World& world, int count) {
    world.runFrames(count);
}

void ScriptHost::runFor(World& world, float realSeconds) {
    world.runFor(realSeconds);
}

void ScriptHost::pressKey(KeyCode key) {
    Input::pressKey(key);
    Input::controlPressed(keyCodeName(key)); // as a device would name it, for a control that rebinds
}

void ScriptHost::pressPointer() {
    Input::pressPointer();
}

std::string ScriptHost::tap(GameObject&, Button& button) {
    button.click();
    return {};
}

const std::vector<ScriptHost::Command>& ScriptHost::commands() const {
    static const std::vector<Command> none;
    return none;
}

} // namespace engine::runner
