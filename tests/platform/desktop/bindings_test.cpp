/*
 * Checks how player controls become engine keys and axes, from names up to saved settings. Control
 * names and key codes must convert both ways without loss; binding texts are then parsed into
 * terms, with bad entries reported and left out. The terms are evaluated against a ControlState
 * filled in by hand, so no window or device is needed. The last test goes through the settings
 * store, which is shared by the whole process, so it works in a temporary folder and puts the
 * store back when done.
 */
#include "desktop/input/bindings.h"

#include "engine/engine.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <unistd.h>

using namespace engine::desktop;

namespace {

// The control for an SDL key. Its id() is what ControlState::held stores, so tests press a key by
// inserting that id.
Control key(SDL_Keycode k) {
    return {Control::Kind::Key, static_cast<int>(k)};
}

TEST(Controls, NamesRoundTripAndEngineKeysPassThrough) {
    for (const char* name :
         {"W", "Escape", "KeypadPlus", "LeftShift", "PageUp", "Equals", "F11", "RightAlt", "MouseLeft",
          "WheelDown", "PadA", "PadDpadUp", "PadLeftX", "MouseY", "DragX", "PadRightTrigger"}) {
        auto c = controlNamed(name);
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(controlName(*c), name);
    }
    EXPECT_FALSE(controlNamed("Banana"));
    EXPECT_EQ(engineKeyOf(SDLK_w), engine::KeyCode::W);
    EXPECT_EQ(engineKeyOf(SDLK_KP_PLUS), engine::KeyCode::KeypadPlus);
    EXPECT_EQ(engineKeyOf(SDLK_ESCAPE), engine::KeyCode::Escape);
    // Every key the engine names both ways, punctuation and keys beyond ASCII too.
    const std::pair<SDL_Keycode, engine::KeyCode> keys[] = {
        {SDLK_UP, engine::KeyCode::UpArrow},    {SDLK_F11, engine::KeyCode::F11},
        {SDLK_F12, engine::KeyCode::F12},       {SDLK_PAGEUP, engine::KeyCode::PageUp},
        {SDLK_RALT, engine::KeyCode::RightAlt}, {SDLK_RSHIFT, engine::KeyCode::RightShift},
        {SDLK_MINUS, engine::KeyCode::Minus},   {SDLK_BACKQUOTE, engine::KeyCode::BackQuote},
        {SDLK_RETURN, engine::KeyCode::Return}, {SDLK_BACKSPACE, engine::KeyCode::Backspace},
    };
    for (const auto& [sdl, engineKey] : keys) {
        EXPECT_EQ(engineKeyOf(sdl), engineKey) << SDL_GetKeyName(sdl);
        EXPECT_EQ(sdlKeyOf(engineKey), sdl) << SDL_GetKeyName(sdl);
    }
    const std::vector<std::string>& names = engine::keyCodeNames();
    // The index into the names is the KeyCode's own value; codes with an empty name are skipped.
    // Going from engine to SDL and back fails for a named key that has no SDL key, and for two
    // engine keys that share one.
    for (size_t code = 1; code < names.size(); ++code) {
        if (names[code].empty()) continue;
        const auto engineKey = static_cast<engine::KeyCode>(code);
        EXPECT_EQ(engineKeyOf(sdlKeyOf(engineKey)), engineKey) << names[code];
    }
    EXPECT_FALSE(engineKeyOf(SDLK_PRINTSCREEN)); // a key the engine does not name
    EXPECT_FALSE(engineKeyOf('A'));              // SDL's letters are lower case
}

TEST(Bindings, AxisEntriesAddUpAndBadOnesAreLeftOut) {
    std::vector<std::string> problems;
    // In a pair the negative control comes first, so S/W gives -1 for S and +1 for W, and
    // "/PageUp" has only a positive side. A leading minus turns an entry over and *n scales it. Of
    // the six entries, Banana and PadA*x are refused, which leaves four terms.
    const AxisBinding b =
        Bindings::parseAxis("Move Y", "S/W, -PadLeftY*0.5, /PageUp, Banana, MouseY*2, PadA*x", problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"unknown control \"Banana\"", "bad scale \"x\" for PadA"}));
    ASSERT_EQ(b.terms.size(), 4u);

    ControlState s;
    EXPECT_FLOAT_EQ(axisValue(b, s), 0.0f);
    s.held.insert(key(SDLK_w).id());
    EXPECT_FLOAT_EQ(axisValue(b, s), 1.0f);
    s.held.insert(key(SDLK_PAGEUP).id()); // two buttons up: still full travel
    EXPECT_FLOAT_EQ(axisValue(b, s), 1.0f);
    s.held.clear();
    // 0.8 × -0.5 = -0.4.
    s.analog[int(Analog::PadLeftY)] = 0.8f; // turned over and halved
    EXPECT_FLOAT_EQ(axisValue(b, s), -0.4f);
    // 3 × 2 = 6 is added after the limit on buttons and sticks, so the sum of 5.6 is not cut to 1.
    s.analog[int(Analog::MouseY)] = 3.0f; // movement comes on top, unlimited
    EXPECT_FLOAT_EQ(axisValue(b, s), -0.4f + 6.0f);
}

TEST(Bindings, KeyBindingsAndTheDefaultsParseCleanly) {
    std::vector<std::string> problems;
    // Controls of different kinds can hold one key, and they keep the order of the text: index 2
    // below is the trigger.
    const KeyBinding k =
        Bindings::parseKey(engine::KeyCode::Escape, "PadBack, MouseRight, PadLeftTrigger", problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(k.controls.size(), 3u);
    ControlState s;
    s.analog[int(Analog::PadLeftTrigger)] = 0.6f; // an analog source holds a key past half way
    EXPECT_TRUE(s.isHeld(k.controls[2]));

    // Emptied first, so that any line found afterwards was logged while the defaults were built;
    // each one fails the test with its own text.
    engine::Log::clear();
    const Bindings defaults = Bindings::defaults();
    EXPECT_EQ(defaults.axes().size(), 15u);
    for (const auto& line : engine::Log::lines()) ADD_FAILURE() << line.text;
}

TEST(Bindings, SettingsOverrideTheDefaultsWhichAreWrittenForThePlayer) {
    // The process id keeps runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("vh_bindings_" + std::to_string(::getpid()));
    engine::Application::setPersistentDataPath(dir);
    engine::SettingsStore::reload();
    // One good entry and one unknown: the good one must survive the bad one beside it.
    engine::SettingsStore::SetString("input.axis.Pilot Collective Keys", "PageDown/PageUp, Nope");
    engine::SettingsStore::SetFloat("input.mouseSensitivity", 0.25f);
    engine::SettingsStore::SetFloat("input.mouseLookSensitivity", 1e9f); // kept in its range
    // Earlier defaults are replaced as they stood; a player's own binding stays.
    engine::SettingsStore::SetString("input.axis.Look X", "MouseX, PadRightX");
    engine::SettingsStore::SetString("input.key.LeftControl", "MouseLeft, PadRightTrigger");
    // Matches no earlier default, so it must come through unchanged.
    engine::SettingsStore::SetString("input.key.R", "G, PadX");
    engine::Log::setConsole(false);
    engine::Log::clear();

    const Bindings b = Bindings::fromSettings();
    EXPECT_FLOAT_EQ(b.mouseSensitivity, 0.25f);
    // 1e9 is brought down to 100, the top of the range.
    EXPECT_FLOAT_EQ(b.mouseLookSensitivity, 100.0f);
    EXPECT_FALSE(b.invertY);
    EXPECT_EQ(engine::SettingsStore::GetString("input.axis.Look X"), "PadRightX");
    EXPECT_EQ(engine::SettingsStore::GetString("input.key.LeftControl"),
              "MouseLeft, LeftControl, PadRightTrigger");
    EXPECT_EQ(engine::SettingsStore::GetString("input.key.R"), "G, PadX");
    EXPECT_EQ(engine::SettingsStore::GetString("input.pause"), "Escape, PadStart");
    const auto collective = std::find_if(b.axes().begin(), b.axes().end(), [](const AxisBinding& a) {
        return a.axis == "Pilot Collective Keys";
    });
    ASSERT_NE(collective, b.axes().end());
    ASSERT_EQ(collective->terms.size(), 1u);
    // PageUp stands second in "PageDown/PageUp", so it is the positive side.
    EXPECT_EQ(collective->terms[0].positive, key(SDLK_PAGEUP));
    // Only the unknown control is reported; limiting the sensitivity and replacing the old
    // defaults log nothing.
    ASSERT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_EQ(engine::Log::lines()[0].text,
              "setting \"input.axis.Pilot Collective Keys\": unknown control \"Nope\" is left out");
    // The test never set this axis, so the text can only have been written by fromSettings().
    EXPECT_EQ(engine::SettingsStore::GetString("input.axis.Move X"), "A/D, LeftArrow/RightArrow, PadLeftX");

    // The store is emptied while it still points at the temporary folder. The path is reset before
    // the folder is removed, so that later tests do not go on using a folder that is gone.
    engine::SettingsStore::DeleteAll();
    engine::SettingsStore::reload();
    engine::Application::setPersistentDataPath({});
    std::filesystem::remove_all(dir);
}

} // namespace
