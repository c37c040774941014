/*
 * Feeds keys, axes, pointers, look turns and control names through Input's static calls, runs
 * frames of a World and checks what the queries then answer. Key and pointer presses show only
 * after a frame has run, so the tests feed, run and ask in that order. An axis can be read back at
 * once. The last tests need no world: they check the mapping between key names, KeyCode values and
 * the name table.
 */
#include "engine/world/world.h"
#include "input/input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so every TEST_F starts with its own world
    // and carries over no input from the test before.
    World world;
};

TEST_F(InputTest, APressedKeyIsDownInTheNextFrameOnlyAndUpInTheOneAfter) {
    // No keyUp follows: pressKey alone covers both press and release, so the key is held for one
    // frame and reports up in the second.
    Input::pressKey(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)); // not before the next frame
    world.runFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::C));
    world.runFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    world.runFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, AHeldKeyGoesDownOnceAndStaysUntilReleased) {
    Input::keyDown(KeyCode::KeypadPlus);
    world.runFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::KeypadPlus));
    // Down marks the frame of the change, while GetKey keeps answering true: after four frames in
    // all only the latter still holds.
    world.runFrames(3);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::KeypadPlus));
    EXPECT_TRUE(Input::GetKey(KeyCode::KeypadPlus));
    Input::keyUp(KeyCode::KeypadPlus);
    world.runFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::KeypadPlus));
    EXPECT_FALSE(Input::GetKey(KeyCode::KeypadPlus));
}

TEST_F(InputTest, AxesHoldTheirValueAndUnknownAxesReadZero) {
    EXPECT_EQ(Input::GetAxis("Collective"), 0.0f);
    Input::setAxis("Collective", 0.75f);
    // No frame has run since setAxis, so the value must be readable straight away; the two frames
    // after it show that nothing resets it.
    EXPECT_EQ(Input::GetAxis("Collective"), 0.75f);
    world.runFrames(2);
    EXPECT_EQ(Input::GetAxis("Collective"), 0.75f);
    EXPECT_EQ(Input::GetAxis("Cyclic X"), 0.0f);
}

// Input belongs to its world: what one world was fed does not reach the next.
TEST(InputWorlds, ANewWorldStartsWithNothingPressed) {
    {
        World world;
        Input::keyDown(KeyCode::Space);
        Input::setAxis("Horizontal", 1);
        Input::pointerDown({4, 5});
        world.runFrame();
        // The key must really have been held here, or finding it up in the second world would
        // prove nothing.
        ASSERT_TRUE(Input::GetKey(KeyCode::Space));
        // Fed after the last frame, this press is still waiting when the world ends. If it
        // outlived that world, GetKeyDown(C) would be true after the next world's first frame.
        Input::pressKey(KeyCode::C); // fed, never latched
    }
    World world;
    world.runFrame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::C));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetPointer());
}

TEST_F(InputTest, ThePointerGoesDownForOneFrameWithItsPosition) {
    Input::pressPointer({10, 20});
    world.runFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::pointerPosition().x, 10.0f);
    world.runFrame();
    EXPECT_FALSE(Input::GetPointerDown());
    // Held is asked only after a third frame, because a pointer's release shows one frame later
    // than a key's.
    world.runFrame();
    EXPECT_FALSE(Input::GetPointer());
}

// A direct turn and a pressed control's name are fed between frames and read by the next frame
// only: turns fed before it add up, and neither lasts into the frame after.
TEST_F(InputTest, ATurnAndAPressedControlCountInTheNextFrameOnly) {
    Input::addLookTurn({10, -2});
    Input::addLookTurn({5, 1});
    Input::controlPressed("MouseLeft");
    // Names do not add up as turns do: of two fed before the same frame, the later one is kept.
    Input::controlPressed("F");
    EXPECT_EQ(Input::lookTurn(), (Vector2{0, 0}));
    world.runFrame();
    EXPECT_EQ(Input::lookTurn(), (Vector2{15, -1}));
    EXPECT_EQ(Input::pressedControl(), "F");
    world.runFrame();
    EXPECT_EQ(Input::lookTurn(), (Vector2{0, 0}));
    EXPECT_EQ(Input::pressedControl(), "");
}

TEST_F(InputTest, FurtherFingersAreListedBesideThePrimaryPointerWhileTheyAreDown) {
    Input::pointerDown({10, 10});
    Input::pointerDown(3, {500, 200});
    // The finger is listed as soon as it is fed, but its held flag waits for the frame.
    ASSERT_NE(Input::pointer(3), nullptr);
    EXPECT_FALSE(Input::pointer(3)->held); // not before the next frame
    world.runFrame();
    ASSERT_EQ(Input::pointers().size(), 2u);
    // Later checks ask for the finger again instead of reusing this address, since its entry
    // disappears once the finger is up.
    const Pointer* finger = Input::pointer(3);
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->downNow && finger->held);
    EXPECT_EQ(finger->position.x, 500);
    Input::pointerMove(3, {520, 210});
    Input::claimPointer(3);
    world.runFrame();
    EXPECT_FALSE(Input::pointer(3)->downNow);
    EXPECT_TRUE(Input::pointer(3)->claimed);
    EXPECT_FALSE(Input::pointerClaimed()); // the primary pointer's claim is its own
    EXPECT_EQ(Input::pointer(3)->position.x, 520);
    Input::pointerUp(3);
    world.runFrame();
    EXPECT_TRUE(Input::pointer(3)->held); // up shows in the frame after, as the primary's
    world.runFrame();
    EXPECT_EQ(Input::pointer(3), nullptr);
    // The primary pointer was never released, so the other finger's release must leave it held.
    EXPECT_TRUE(Input::GetPointer());
    Input::pointerMove(4, {1, 1}); // a finger never down moves nothing
    world.runFrame();
    EXPECT_EQ(Input::pointers().size(), 1u); // the primary pointer, always listed
}

TEST(KeyCodeNames, NamesAndCodes) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    const Case cases[] = {{"Escape", KeyCode::Escape},
                          {"C", KeyCode::C},
                          {"c", KeyCode::C},
                          {"KeypadPlus", KeyCode::KeypadPlus},
                          {"KeypadMinus", KeyCode::KeypadMinus},
                          {"Alpha1", KeyCode::Alpha1},
                          {"Keypad7", KeyCode::Keypad7},
                          {"F11", KeyCode::F11},
                          {"F12", KeyCode::F12},
                          {"PageUp", KeyCode::PageUp},
                          {"RightAlt", KeyCode::RightAlt},
                          {"Equals", KeyCode::Equals},
                          {"BackQuote", KeyCode::BackQuote},
                          {"Space", KeyCode::Space}};
    for (const Case& c : cases) {
        EXPECT_EQ(keyCodeFromName(c.name), c.key) << c.name;
        // The name that comes back may differ from the one given, as "c" and "C" share a code; it
        // only has to lead to the same key.
        EXPECT_EQ(keyCodeFromName(keyCodeName(c.key)), c.key) << c.name;
    }
    EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
    EXPECT_FALSE(keyCodeFromName("NoSuchKey").has_value());
    EXPECT_FALSE(keyCodeFromName("").has_value());
}

TEST(KeyCodeNames, TheTableForKeyFieldsHasEachNameAtItsCodeAndGapsEmpty) {
    // The table is indexed by key code, and at() throws past the end, so a table that is too short
    // fails the test.
    const std::vector<std::string>& names = keyCodeNames();
    for (KeyCode key : {KeyCode::None, KeyCode::C, KeyCode::KeypadPlus, KeyCode::KeypadMinus,
                        KeyCode::LeftControl, KeyCode::F12, KeyCode::Minus, KeyCode::LeftAlt})
        EXPECT_EQ(keyCodeFromName(names.at(static_cast<size_t>(key))).value_or(KeyCode::None), key);
    EXPECT_EQ(names.at(static_cast<size_t>(KeyCode::Escape)), "Escape");
    EXPECT_EQ(names.at(1), "");   // no key has code 1
    EXPECT_EQ(names.at(200), ""); // nor 200
}

} // namespace
} // namespace engine
