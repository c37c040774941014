#pragma once
// A host's shortcut onto a button that is shown: a key of the host's own (a desktop's pause
// key) presses whichever button of the action is on screen, as a tap on it would.
//   {"type": "ButtonShortcut", "action": "pause"}
// beside a Button. The screens themselves stay as they are; only the host's key is added.

#include "engine/object/component.h"
#include "engine/object/reflection.h"

#include <string>
#include <string_view>

namespace engine {

class ButtonShortcut : public Component {
    VH_COMPONENT(ButtonShortcut, Component)
public:
    std::string action;

    // Clicks the first shown, pressable Button of the action in the current world. True when
    // one was there and its bindings ran.
    static bool press(std::string_view action);

    static void reflect(ClassBuilder<ButtonShortcut>& c);
};

} // namespace engine
