#include "input/binding_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Slots count the keyboard's and the mouse's entries apart from the controller's; a side of
// an axis's pair is one half of its entry.
TEST(BindingText, SlotsAndTheirReplacements) {
    struct Case {
        const char* text;
        BindingSlot slot;
        const char* in;   // what the slot holds
        const char* with; // the text with "X" in it
    };
    const Case cases[] = {
        {"MouseLeft, LeftControl, PadRightTrigger",
         {0, false, 0},
         "MouseLeft",
         "X, LeftControl, PadRightTrigger"},
        {"MouseLeft, LeftControl, PadRightTrigger",
         {1, false, 0},
         "LeftControl",
         "MouseLeft, X, PadRightTrigger"},
        {"MouseLeft, LeftControl, PadRightTrigger",
         {0, true, 0},
         "PadRightTrigger",
         "MouseLeft, LeftControl, X"},
        {"R, PadX", {1, false, 0}, "", "R, X, PadX"},
        {"PadX", {0, false, 0}, "", "X, PadX"},
        {"S/W, DownArrow/UpArrow, PadLeftY", {0, false, '+'}, "W", "S/X, DownArrow/UpArrow, PadLeftY"},
        {"S/W, DownArrow/UpArrow, PadLeftY", {1, false, '-'}, "DownArrow", "S/W, X/UpArrow, PadLeftY"},
        {"PadLeftY", {0, false, '+'}, "", "/X, PadLeftY"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(controlInSlot(c.text, c.slot), c.in) << c.text;
        EXPECT_EQ(withControlInSlot(c.text, c.slot, "X"), c.with) << c.text;
    }
    EXPECT_EQ(bindingControls("S/W, -PadLeftY*2, MouseLeft"),
              (std::vector<std::string>{"S", "W", "PadLeftY", "MouseLeft"}));
    EXPECT_TRUE(isPadControl("PadStart"));
    EXPECT_FALSE(isPadControl("Escape"));
}

} // namespace
} // namespace engine
