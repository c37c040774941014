#pragma once
// Key codes. Letters and digits use their ASCII codes; Escape is 27.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    Keypad0 = 256,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPeriod = 266,
    KeypadDivide = 267,
    KeypadMultiply = 268,
    KeypadMinus = 269,
    KeypadPlus = 270,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift = 304,
    LeftControl = 306,
};

// "Escape", "KeypadPlus", "C", "Alpha1", "Space", ... (letters also in lower case).
std::optional<KeyCode> keyCodeFromName(std::string_view name);
std::string keyCodeName(KeyCode key);

// Every key's name at the index of its code, "" for codes that name no key (None is "None"):
// the names for a key field, `c.enumField("switchKey", &Switcher::switchKey, keyCodeNames())`.
const std::vector<std::string>& keyCodeNames();

} // namespace engine
