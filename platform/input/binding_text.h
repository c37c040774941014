#pragma once
// The text of a binding setting as a list of control names, for a control that rebinds: which
// control stands in a slot, and the text with another one there. A binding is a list separated
// by commas ("MouseLeft, LeftControl, PadRightTrigger"); an axis entry may be a pair "NEG/POS"
// ("S/W"). Slots count the keyboard's and the mouse's entries apart from the controller's (names
// starting "Pad"), so "the second keyboard key of fire" and "the controller's fire" stay where
// they are whatever else the list holds. The host reads the names (docs/desktop.md).

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BindingSlot {
    int index = 0;    // among the entries of its device
    bool pad = false; // the controller's entries, else the keyboard's and the mouse's
    char side = 0;    // a pair's '-' or '+' side; 0 for a whole entry
};

bool isPadControl(std::string_view name);
std::vector<std::string> bindingEntries(std::string_view text);
// Every control name the text holds, both sides of its pairs.
std::vector<std::string> bindingControls(std::string_view text);
// The control in the slot, "" when the slot is empty.
std::string controlInSlot(std::string_view text, const BindingSlot& slot);
// The text with `name` in the slot (appended when the slot is past the end; "" empties a slot:
// a whole entry is taken out, a pair keeps its other side).
std::string withControlInSlot(std::string_view text, const BindingSlot& slot, std::string_view name);

} // namespace engine
