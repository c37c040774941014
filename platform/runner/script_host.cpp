#include "runner/script_host.h"

#include "runner/screen_checks.h"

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

// Headless, a script may check the screen as drawn (runner/screen_checks.h).
const std::vector<ScriptHost::Command>& ScriptHost::commands() const {
    return screenCheckCommands();
}

} // namespace engine::runner
