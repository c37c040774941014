#pragma once
// Which controls feed which input. Axes ("Move X", "Collective", ...) add up pairs of buttons
// and analog sources; keys the game asks for (Escape, KeypadPlus, ...) are also held by the
// controls bound to them, beside the key itself. Every binding is a setting in the engine's
// settings store ("input.axis.Move X" = "A/D, LeftArrow/RightArrow, PadLeftX"); the defaults are
// listed in docs/desktop.md.
//
// An axis binding is a list separated by commas; each entry is
//   NEG/POS            two buttons: -1 and +1 while held (either side may be left empty)
//   [-]BUTTON          one button: +1 (or -1) while held
//   [-]ANALOG[*SCALE]  an analog source, turned over by "-", scaled by SCALE
// Buttons and stick positions add up to at most ±1; the mouse's movement is added on top.
// A key binding is a list of controls; an analog source holds the key while it reads over 0.5.

#include "desktop/input/controls.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine::desktop {

struct AxisTerm {
    std::optional<Control> negative, positive; // a pair of buttons
    std::optional<Analog> analog;              // or an analog source
    float scale = 1;
};

struct BindingDefault {
    enum Role : uint8_t { None, LookX, LookY }; // the look axes take the pad's sensitivity and invert Y
    std::string_view setting;                   // "input.axis.Move X", "input.key.Escape"
    std::string_view value;
    std::string_view meaning;
    Role role = None;
};
const std::vector<BindingDefault>& bindingDefaults();

struct AxisBinding {
    std::string axis;
    std::vector<AxisTerm> terms;
    BindingDefault::Role role = BindingDefault::None;
};

struct KeyBinding {
    KeyCode key = KeyCode::None;
    std::vector<Control> controls;
};

// What the devices hold now and how far the mouse moved this frame.
struct ControlState {
    std::unordered_set<uint64_t> held; // Control::id()
    float analog[static_cast<int>(Analog::Count)] = {};

    bool isHeld(const Control& c) const;
    float value(Analog a) const { return analog[static_cast<int>(a)]; }
};

float axisValue(const AxisBinding& binding, const ControlState& state);

class Bindings {
public:
    // The defaults, each replaced by its setting where the store has one. Missing settings are
    // written with their defaults, so a player finds every binding in the settings file. Bad
    // entries are reported in the log and left out; the rest of the binding stays.
    static Bindings fromSettings();
    static Bindings defaults();
    // Each binding from its setting's text as `valueOf(setting, default)` gives it.
    static Bindings build(const std::function<std::string(std::string_view, std::string_view)>& valueOf);

    // Problems ("unknown control \"Foo\"") are appended to `problems`.
    static AxisBinding parseAxis(std::string axis, std::string_view text, std::vector<std::string>& problems);
    static KeyBinding parseKey(KeyCode key, std::string_view text, std::vector<std::string>& problems);

    const std::vector<AxisBinding>& axes() const { return axes_; }
    const std::vector<KeyBinding>& keys() const { return keys_; }
    // The binding texts it was made from, one after the other.
    const std::string& source() const { return source_; }
    // A key with a binding of its own reaches the game only through it (its default lists the
    // key itself), so a player who rebinds it has the key free for something else.
    bool holdsThroughBinding(KeyCode key) const;
    // "input.pause": the controls that press the shown pause (or resume) button.
    bool isPause(const Control& control) const;

    // "input.mouseSensitivity": axis units per pixel a second the mouse moves (the look axes are
    // rates: at 500 pixels a second the default turns at full speed).
    float mouseSensitivity = 0.002f;
    float deadZone = 0.15f; // "input.padDeadZone": stick travel read as 0
    // A captured mouse turns the view by "input.mouseDegreesPerCount" × "input.mouseLookSensitivity"
    // degrees a count it moves, averaged over frames by "input.mouseSmoothing" (0: none).
    float mouseLookSensitivity = 3;
    float mouseDegreesPerCount = 0.022f;
    float mouseSmoothing = 0;
    float padLookSensitivity = 1; // "input.padLookSensitivity": times the look axes' value
    bool invertY = false;         // "input.invertY": up looks down (mouse and controller)

private:
    std::vector<AxisBinding> axes_;
    std::vector<KeyBinding> keys_;
    std::vector<Control> pause_;
    std::string source_;
};

} // namespace engine::desktop
