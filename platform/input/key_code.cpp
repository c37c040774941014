/*
 * Converts between key names and key codes, and builds a table of names indexed by code. Letters,
 * digits and keypad digits are computed from their characters; the other keys are searched for in
 * kNamed. The table is made by running both conversions on each code and keeping the names that
 * lead back to it.
 */
#include "input/key_code.h"

#include <array>
#include <utility>

namespace engine {

namespace {
// Every key with a name of its own, in order of code, except letters, digits and keypad digits.
// Sized by its entries: the last one bounds the table of names.
constexpr auto kNamed = std::to_array<std::pair<std::string_view, KeyCode>>({
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Quote", KeyCode::Quote},
    {"Comma", KeyCode::Comma},
    {"Minus", KeyCode::Minus},
    {"Period", KeyCode::Period},
    {"Slash", KeyCode::Slash},
    {"Semicolon", KeyCode::Semicolon},
    {"Equals", KeyCode::Equals},
    {"LeftBracket", KeyCode::LeftBracket},
    {"Backslash", KeyCode::Backslash},
    {"RightBracket", KeyCode::RightBracket},
    {"BackQuote", KeyCode::BackQuote},
    {"Delete", KeyCode::Delete},
    {"KeypadPeriod", KeyCode::KeypadPeriod},
    {"KeypadDivide", KeyCode::KeypadDivide},
    {"KeypadMultiply", KeyCode::KeypadMultiply},
    {"KeypadMinus", KeyCode::KeypadMinus},
    {"KeypadPlus", KeyCode::KeypadPlus},
    {"KeypadEnter", KeyCode::KeypadEnter},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"Insert", KeyCode::Insert},
    {"Home", KeyCode::Home},
    {"End", KeyCode::End},
    {"PageUp", KeyCode::PageUp},
    {"PageDown", KeyCode::PageDown},
    {"F1", KeyCode::F1},
    {"F2", KeyCode::F2},
    {"F3", KeyCode::F3},
    {"F4", KeyCode::F4},
    {"F5", KeyCode::F5},
    {"F6", KeyCode::F6},
    {"F7", KeyCode::F7},
    {"F8", KeyCode::F8},
    {"F9", KeyCode::F9},
    {"F10", KeyCode::F10},
    {"F11", KeyCode::F11},
    {"F12", KeyCode::F12},
    {"CapsLock", KeyCode::CapsLock},
    {"RightShift", KeyCode::RightShift},
    {"LeftShift", KeyCode::LeftShift},
    {"RightControl", KeyCode::RightControl},
    {"LeftControl", KeyCode::LeftControl},
    {"RightAlt", KeyCode::RightAlt},
    {"LeftAlt", KeyCode::LeftAlt},
});
} // namespace

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    // Letters are folded to lower case, so "w" and "W" give the same key, and "5" gives the same
    // one as "Alpha5".
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(c);
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(c);
    }
    if (name.size() == 6 && name.substr(0, 5) == "Alpha" && name[5] >= '0' && name[5] <= '9')
        return static_cast<KeyCode>(name[5]);
    // Keypad digits are offsets from Keypad0, so "Keypad7" is Keypad0 plus 7; the length test
    // keeps "Keypad10" out.
    if (name.size() == 7 && name.substr(0, 6) == "Keypad" && name[6] >= '0' && name[6] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + (name[6] - '0'));
    // These names must match exactly, including case: "Space" is found, "space" is not.
    for (const auto& [n, key] : kNamed)
        if (n == name) return key;
    // "None" has no entry and ends here as well, so a caller wanting no key must handle that
    // itself, as keyNamed does with an empty name.
    return std::nullopt;
}

std::string keyCodeName(KeyCode key) {
    const int code = static_cast<int>(key);
    if (code >= 'a' && code <= 'z') return std::string(1, static_cast<char>(code - 'a' + 'A'));
    if (code >= '0' && code <= '9') return "Alpha" + std::string(1, static_cast<char>(code));
    // Codes 256 to 265 are the keypad digits, so 258 gives "Keypad2".
    if (code >= 256 && code <= 265) return "Keypad" + std::to_string(code - 256);
    for (const auto& [n, k] : kNamed)
        if (k == key) return std::string(n);
    // A code without a name comes back as its decimal number, which is not always reversible: 5
    // would give "5", which reads back as the digit key, code 53.
    return std::to_string(code);
}

const std::vector<std::string>& keyCodeNames() {
    static const std::vector<std::string> names = [] {
        // The last entry of kNamed sets the size, so the list must stay in order of code; a higher
        // code placed earlier would get no slot.
        std::vector<std::string> table(static_cast<size_t>(kNamed.back().second) + 1);
        for (size_t code = 0; code < table.size(); ++code) {
            const std::string name = keyCodeName(static_cast<KeyCode>(code));
            // Numbers standing in for missing names fail this round trip, so their slots stay
            // empty.
            if (keyCodeFromName(name) == static_cast<KeyCode>(code)) table[code] = name;
        }
        // Code 0 would yield "0", which reads back as the digit key, so its name is set by hand.
        table[0] = "None";
        return table;
    }();
    // The table is built on the first call and shared by later ones, so the reference stays valid
    // between calls.
    return names;
}

} // namespace engine
