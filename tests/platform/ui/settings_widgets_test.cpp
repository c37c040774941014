// The settings widgets, each kept in the engine's settings store: a slider dragged along its
// track, a choice stepped through its options, a control that rebinds one slot of a binding.
#include "engine/engine.h"
#include "input/input.h"
#include "settings_canvas_test.h"
#include "support/test_folder.h"
#include "ui/layout/canvas.h"
#include "ui/layout/rect_transform.h"
#include "ui/settings/rebind_control.h"
#include "ui/settings/setting_choice.h"
#include "ui/settings/slider.h"
#include "ui/ui.h"
#include "ui/widgets/image.h"
#include "ui/widgets/text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

// Fixture for the slider, choice and rebind tests. The base class gives each test a fresh settings
// folder and reloads the store, so the widgets start from their defaults. Positions passed to
// widget() count from the middle of the screen, while pointer positions are screen pixels: {0, 0}
// there is the pixel (640, 360) here.
class SettingsWidgetsTest : public uitest::SettingsCanvasTest {
protected:
    SettingsWidgetsTest() : SettingsCanvasTest("ui_settings") {}
    GameObject* widget(const char* name, Vector2 at, Vector2 size, GameObject* parent = nullptr) {
        GameObject* o = world.createObject(name, parent ? parent : canvas);
        RectTransform::of(*o).setSizeDelta(size);
        RectTransform::of(*o).setAnchoredPosition(at);
        return o;
    }
    // 300 below the middle is y 40 to 80 on screen, clear of the slider presses at y 360.
    Text* text(const char* name) { return widget(name, {0, -300}, {200, 40})->addComponent<Text>(); }
    // The settings file as the next start reads it.
    std::string stored(std::string_view key) {
        // The reload drops what is only in memory, so a value set but not saved is not found.
        // "none" marks a missing key, which tells a cancelled change from a written one.
        SettingsStore::reload();
        return SettingsStore::HasKey(key) ? SettingsStore::GetString(key, "?") : "none";
    }
    // The fallback of -1 lies outside the slider's range of 0.5 to 10, so a missing key cannot
    // pass for a saved value.
    float storedFloat(std::string_view key) {
        SettingsStore::reload();
        return SettingsStore::GetFloat(key, -1);
    }
};

// The track is 400 wide about the screen's middle: x 440 to 840 on screen.
TEST_F(SettingsWidgetsTest, ASliderFollowsTheDragKeepsItsSettingAndSavesWhenLetGo) {
    GameObject* track = widget("Track", {0, 0}, {400, 40});
    track->addComponent<Image>();
    GameObject* knob = widget("Knob", {0, 0}, {20, 40}, track);
    auto* fill = widget("Fill", {0, 0}, {400, 40}, track)->addComponent<Image>();
    // The fill covers the whole track, so it is taken out of the pointer's hit test and the press
    // reaches the track's own image.
    fill->raycastTarget = false;
    auto* slider = track->addComponent<Slider>();
    slider->minValue = 0.5f;
    slider->maxValue = 10;
    slider->step = 0.5f;
    slider->setting = "input.mouseLookSensitivity";
    slider->defaultValue = 3;
    slider->fill = fill;
    slider->handle = &RectTransform::of(*knob);
    slider->valueText = text("Shown");
    slider->decimals = 1;
    // The slider was added to an active object before its fields were set; switching it off and on
    // makes it take up its setting with those fields in place.
    track->setActive(false);
    track->setActive(true); // shown: the store has nothing, so the default
    world.runFrame();
    EXPECT_FLOAT_EQ(slider->value, 3);
    EXPECT_EQ(slider->valueText->text, "3.0");

    Input::pointerDown({640 + 50, 360}); // 0.625 along: 6.4375, snapped to 6.5
    world.runFrame();
    EXPECT_TRUE(slider->dragging());
    EXPECT_TRUE(Input::pointerClaimed());
    EXPECT_FLOAT_EQ(slider->value, 6.5f);
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat("input.mouseLookSensitivity"), 6.5f) << "written at once";
    // Fill and knob follow the snapped value, not the pointer: (6.5 - 0.5) / (10 - 0.5) is about
    // 0.632, which puts the knob at 52.6 from the middle while the pointer is at 50.
    EXPECT_NEAR(fill->fillAmount(), 6.0f / 9.5f, 1e-5f);
    EXPECT_NEAR(RectTransform::of(*knob).anchoredPosition().x, 400 * 6.0f / 9.5f - 200, 1e-3f);
    Input::pointerMove({2000, 360}); // past the end: the most
    world.runFrame();
    EXPECT_FLOAT_EQ(slider->value, 10);
    Input::pointerUp();
    world.runFrames(2);
    EXPECT_FALSE(slider->dragging());
    // The check during the drag read the store in memory; this one reloads first, so it passes
    // only if the release wrote the file.
    EXPECT_FLOAT_EQ(storedFloat("input.mouseLookSensitivity"), 10) << "saved when let go";

    Input::pointerDown({100, 360}); // beside the track: not its press
    world.runFrame();
    EXPECT_FALSE(slider->dragging());
    Input::pointerUp();
    world.runFrames(2);
    // A value below the minimum of 0.5 shows zeroText in place of a number.
    slider->zeroText = "OFF";
    slider->setValue(-5, false);
    EXPECT_EQ(slider->valueText->text, "OFF");
}

TEST_F(SettingsWidgetsTest, AChoiceStepsRoundItsOptionsAndStoresTheChosenOne) {
    GameObject* o = widget("Quality", {0, 0}, {200, 40});
    auto* choice = o->addComponent<SettingChoice>();
    choice->setting = "graphics.quality";
    choice->options = {"low", "medium", "high"};
    choice->labels = {"LOW", "MEDIUM", "HIGH"};
    choice->defaultValue = "medium";
    choice->valueText = text("Shown");
    SettingsStore::SetString("graphics.quality", "ultra"); // no option: the default is shown
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(choice->valueText->text, "MEDIUM");
    EXPECT_EQ(SettingsStore::GetString("graphics.quality"), "ultra") << "left until the player chooses";
    // The step starts from the default on show, index 1, not from the stored "ultra", and is saved
    // at once. The next one wraps from the last option to "low", and Previous wraps back to
    // "high".
    choice->Next();
    EXPECT_EQ(stored("graphics.quality"), "high");
    choice->Next();
    EXPECT_EQ(choice->valueText->text, "LOW");
    choice->Previous();
    EXPECT_EQ(stored("graphics.quality"), "high");

    // The same component now holds a number. Labels pair with options by index, so the single
    // label belongs to "0" and "30" has none.
    choice->setting = "display.maxFps";
    choice->integer = true;
    choice->options = {"0", "30", "60"};
    choice->labels = {"DISPLAY"};
    choice->defaultValue = "0";
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(choice->valueText->text, "DISPLAY");
    choice->Next();
    EXPECT_EQ(choice->valueText->text, "30") << "an option without a label shows itself";
    SettingsStore::reload();
    EXPECT_EQ(SettingsStore::GetInt("display.maxFps", -1), 30);
}

// Fire's second keyboard slot and reload's first, rebound by the next press; the back key
// cancels; a key does not go into the controller's slot; a control in two bindings is warned of.
TEST_F(SettingsWidgetsTest, ARebindControlPutsTheNextPressInItsSlotAndWarnsOfConflicts) {
    // Each control is built inactive, so its fields are set before it is first enabled. Slots
    // count from 0 among the controls of one kind: in "MouseLeft, LeftControl, PadRightTrigger"
    // keyboard slot 1 is LeftControl and pad slot 0 is PadRightTrigger.
    auto rebind = [&](const char* name, const char* setting, const char* fallback, int slot, bool pad,
                      const char* action) {
        GameObject* o = widget(name, {0, 0}, {10, 10});
        o->setActive(false);
        auto* r = o->addComponent<RebindControl>();
        r->setting = setting;
        r->defaultValue = fallback;
        r->slot = slot;
        r->pad = pad;
        r->action = action;
        r->valueText = text("Key");
        r->warningText = text("Warning");
        return r;
    };
    RebindControl* fire =
        rebind("Fire", "input.key.LeftControl", "MouseLeft, LeftControl, PadRightTrigger", 1, false, "FIRE");
    RebindControl* firePad = rebind("FirePad", "input.key.LeftControl",
                                    "MouseLeft, LeftControl, PadRightTrigger", 0, true, "FIRE");
    RebindControl* reload = rebind("Reload", "input.key.R", "R, PadX", 0, false, "RELOAD");
    GameObject* prompt = widget("Prompt", {0, 0}, {1280, 720});
    prompt->setActive(false);
    fire->prompt = prompt;
    // Activated only once all three exist and fire has its prompt.
    for (RebindControl* r : {fire, firePad, reload}) r->gameObject()->setActive(true);
    EXPECT_EQ(fire->valueText->text, "LeftControl");
    EXPECT_EQ(firePad->valueText->text, "PadRightTrigger");
    EXPECT_EQ(fire->warningText->text, "");

    fire->Listen();
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_TRUE(RebindControl::anyListening());
    Input::controlPressed("PadA"); // a controller's button: not for a keyboard slot
    world.runFrames(2);
    EXPECT_TRUE(fire->listening());
    Input::controlPressed("R");
    world.runFrames(2);
    EXPECT_FALSE(fire->listening());
    EXPECT_FALSE(prompt->activeSelf());
    // Only the chosen slot changes; the mouse button and the pad's trigger keep their places in
    // the list.
    EXPECT_EQ(stored("input.key.LeftControl"), "MouseLeft, R, PadRightTrigger");
    // Reload's binding has not been written yet, so the clash is found against its default "R,
    // PadX". Both controls show it, though only fire was rebound.
    EXPECT_EQ(fire->warningText->text, "ALSO RELOAD");
    EXPECT_EQ(reload->warningText->text, "ALSO FIRE");

    reload->Listen();
    Input::controlPressed("Escape");
    world.runFrame();
    // Listening outlasts the frame that takes Escape, so code asking anyListening() in that frame
    // still sees the key as taken.
    EXPECT_TRUE(RebindControl::anyListening()) << "the back key was the rebind's in its frame";
    world.runFrame();
    EXPECT_FALSE(RebindControl::anyListening());
    EXPECT_EQ(stored("input.key.R"), "none") << "cancelled: nothing written";

    reload->Listen();
    Input::controlPressed("G");
    world.runFrames(2);
    // The first write stores the whole list, with PadX carried over from the default. Fire keeps
    // R, so its warning goes once reload has moved to G.
    EXPECT_EQ(stored("input.key.R"), "G, PadX");
    EXPECT_EQ(fire->warningText->text, "");
}

} // namespace
} // namespace engine
