/*
 * Translates between the engine's key codes, SDL's codes and the names used in bindings. A name
 * becomes a Control, a kind with a number whose meaning depends on the kind: SDL's code for keys
 * and buttons, a direction for the wheel, an index for analog sources. The same tables are
 * searched in both directions, so a name found by controlNamed() can be written back by
 * controlName(). Keys in the ASCII range need no table, since both sides number them alike.
 */
#include "desktop/input/controls.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace engine::desktop {

namespace {
// Engine keys whose SDL code is not their own number.
constexpr std::array<std::pair<KeyCode, SDL_Keycode>, 44> kEngineKeys = {{
    {KeyCode::Keypad0, SDLK_KP_0},
    {KeyCode::Keypad1, SDLK_KP_1},
    {KeyCode::Keypad2, SDLK_KP_2},
    {KeyCode::Keypad3, SDLK_KP_3},
    {KeyCode::Keypad4, SDLK_KP_4},
    {KeyCode::Keypad5, SDLK_KP_5},
    {KeyCode::Keypad6, SDLK_KP_6},
    {KeyCode::Keypad7, SDLK_KP_7},
    {KeyCode::Keypad8, SDLK_KP_8},
    {KeyCode::Keypad9, SDLK_KP_9},
    {KeyCode::KeypadPeriod, SDLK_KP_PERIOD},
    {KeyCode::KeypadDivide, SDLK_KP_DIVIDE},
    {KeyCode::KeypadMultiply, SDLK_KP_MULTIPLY},
    {KeyCode::KeypadMinus, SDLK_KP_MINUS},
    {KeyCode::KeypadPlus, SDLK_KP_PLUS},
    {KeyCode::KeypadEnter, SDLK_KP_ENTER},
    {KeyCode::UpArrow, SDLK_UP},
    {KeyCode::DownArrow, SDLK_DOWN},
    {KeyCode::RightArrow, SDLK_RIGHT},
    {KeyCode::LeftArrow, SDLK_LEFT},
    {KeyCode::F1, SDLK_F1},
    {KeyCode::F2, SDLK_F2},
    {KeyCode::F3, SDLK_F3},
    {KeyCode::F4, SDLK_F4},
    {KeyCode::F5, SDLK_F5},
    {KeyCode::F6, SDLK_F6},
    {KeyCode::F7, SDLK_F7},
    {KeyCode::F8, SDLK_F8},
    {KeyCode::F9, SDLK_F9},
    {KeyCode::LeftShift, SDLK_LSHIFT},
    {KeyCode::LeftControl, SDLK_LCTRL},
    {KeyCode::F10, SDLK_F10},
    {KeyCode::F11, SDLK_F11},
    {KeyCode::F12, SDLK_F12},
    {KeyCode::Insert, SDLK_INSERT},
    {KeyCode::Home, SDLK_HOME},
    {KeyCode::End, SDLK_END},
    {KeyCode::PageUp, SDLK_PAGEUP},
    {KeyCode::PageDown, SDLK_PAGEDOWN},
    {KeyCode::CapsLock, SDLK_CAPSLOCK},
    {KeyCode::RightShift, SDLK_RSHIFT},
    {KeyCode::RightControl, SDLK_RCTRL},
    {KeyCode::LeftAlt, SDLK_LALT},
    {KeyCode::RightAlt, SDLK_RALT},
}};

constexpr std::array<std::pair<std::string_view, int>, 5> kMouseButtons = {{
    {"MouseLeft", SDL_BUTTON_LEFT},
    {"MouseMiddle", SDL_BUTTON_MIDDLE},
    {"MouseRight", SDL_BUTTON_RIGHT},
    {"MouseBack", SDL_BUTTON_X1},
    {"MouseForward", SDL_BUTTON_X2},
}};

// The array's size is written out by hand and has to grow with the rows; a size larger than the
// list would leave rows with an empty name at the end.
constexpr std::array<std::pair<std::string_view, int>, 15> kPadButtons = {{
    {"PadA", SDL_CONTROLLER_BUTTON_A},
    {"PadB", SDL_CONTROLLER_BUTTON_B},
    {"PadX", SDL_CONTROLLER_BUTTON_X},
    {"PadY", SDL_CONTROLLER_BUTTON_Y},
    {"PadBack", SDL_CONTROLLER_BUTTON_BACK},
    {"PadGuide", SDL_CONTROLLER_BUTTON_GUIDE},
    {"PadStart", SDL_CONTROLLER_BUTTON_START},
    {"PadLeftStick", SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {"PadRightStick", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {"PadLeftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"PadRightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"PadDpadUp", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"PadDpadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"PadDpadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"PadDpadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
}};

// The position is the meaning: each name must stand at the index of its Analog value, because
// controlNamed() stores the index as the control's code and controlName() looks it up again.
constexpr std::array<std::string_view, static_cast<size_t>(Analog::Count)> kAnalogNames = {
    "MouseX",   "MouseY",    "DragX",     "DragY",          "PadLeftX",
    "PadLeftY", "PadRightX", "PadRightY", "PadLeftTrigger", "PadRightTrigger",
};
} // namespace

// Gives nothing for a key the engine has no code for, zero and negative codes included.
std::optional<KeyCode> engineKeyOf(int sdlKey) {
    // Below 128 SDL's codes are ASCII, as the engine's are (letters in lower case in both).
    if (sdlKey > 0 && sdlKey < 128) {
        // An empty name marks a number that is no engine key. The table is not consulted for this
        // range.
        if (!keyCodeNames()[static_cast<size_t>(sdlKey)].empty()) return static_cast<KeyCode>(sdlKey);
        return std::nullopt;
    }
    for (const auto& [key, sdl] : kEngineKeys)
        if (sdl == sdlKey) return key;
    return std::nullopt;
}

// The table goes first, as its keys have another number in SDL. Other keys keep their own number
// if it is ASCII: 97, the letter A, stays 97. The result is 0, SDL's unknown key, when there is no
// match.
int sdlKeyOf(KeyCode key) {
    for (const auto& [k, sdl] : kEngineKeys)
        if (k == key) return sdl;
    const int code = static_cast<int>(key);
    return code > 0 && code < 128 ? code : 0;
}

// Keys are tried first, then mouse buttons, wheel, pad buttons and analog sources. Names outside
// the key table must match exactly, capitals included.
std::optional<Control> controlNamed(std::string_view name) {
    if (auto key = keyCodeFromName(name))
        if (const int sdl = sdlKeyOf(*key)) return Control{Control::Kind::Key, sdl};
    for (const auto& [n, button] : kMouseButtons)
        if (n == name) return Control{Control::Kind::MouseButton, button};
    // The wheel has no button number, so the code is the direction: 1 for up, -1 for down.
    if (name == "WheelUp") return Control{Control::Kind::Wheel, 1};
    if (name == "WheelDown") return Control{Control::Kind::Wheel, -1};
    for (const auto& [n, button] : kPadButtons)
        if (n == name) return Control{Control::Kind::PadButton, button};
    for (size_t i = 0; i < kAnalogNames.size(); ++i)
        if (kAnalogNames[i] == name) return Control{Control::Kind::Analog, static_cast<int>(i)};
    return std::nullopt;
}

std::string controlName(const Control& control) {
    switch (control.kind) {
    case Control::Kind::Key:
        if (auto key = engineKeyOf(control.code)) return keyCodeName(*key);
        // A key the engine does not know still gets a readable name, SDL's own, though
        // controlNamed() may not accept that one.
        return SDL_GetKeyName(control.code);
    case Control::Kind::MouseButton:
        for (const auto& [n, button] : kMouseButtons)
            if (button == control.code) return std::string(n);
        break;
    case Control::Kind::Wheel:
        return control.code > 0 ? "WheelUp" : "WheelDown";
    case Control::Kind::PadButton:
        for (const auto& [n, button] : kPadButtons)
            if (button == control.code) return std::string(n);
        break;
    case Control::Kind::Analog:
        // The code is used as an index, so it is checked against both ends first.
        if (control.code >= 0 && control.code < static_cast<int>(kAnalogNames.size()))
            return std::string(kAnalogNames[control.code]);
        break;
    }
    // Reached when a button or analog code is in none of the tables.
    return "?";
}

} // namespace engine::desktop
