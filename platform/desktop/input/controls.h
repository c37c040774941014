#pragma once
// The player's physical controls as bindings name them: keys ("W", "Space", "PageUp"), mouse
// buttons and wheel ("MouseLeft", "WheelUp"), controller buttons ("PadA", "PadStart") and
// analog sources ("MouseX", "DragY", "PadLeftX", "PadRightTrigger"). docs/desktop.md lists them.

#include "input/key_code.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::desktop {

// Analog sources. Positions (sticks, triggers, a drag) read -1..1 (triggers 0..1), with y up;
// the mouse's movement reads its speed over the last frame (pixels a second, y up) times the
// sensitivity setting.
enum class Analog : int {
    MouseX,
    MouseY,
    DragX, // the right mouse button held and dragged: a stick, full at a quarter of the window's height
    DragY,
    PadLeftX,
    PadLeftY,
    PadRightX,
    PadRightY,
    PadLeftTrigger,
    PadRightTrigger,
    Count
};

struct Control {
    enum class Kind : uint8_t { Key, MouseButton, Wheel, PadButton, Analog };
    Kind kind = Kind::Key;
    int code = 0; // SDL key code, SDL mouse button, +1/-1 for the wheel, SDL controller button, Analog

    bool operator==(const Control&) const = default;
    uint64_t id() const { return (static_cast<uint64_t>(kind) << 32) | static_cast<uint32_t>(code); }
};

std::optional<Control> controlNamed(std::string_view name);
std::string controlName(const Control& control);

// The engine key of an SDL key, for the keys the engine names (letters, digits, Escape,
// arrows, the keypad, ...): every such key reaches the game as itself, bound or not.
std::optional<KeyCode> engineKeyOf(int sdlKey);
// The SDL key of an engine key (0 for none), to send a key through SDL's event queue.
int sdlKeyOf(KeyCode key);

} // namespace engine::desktop
