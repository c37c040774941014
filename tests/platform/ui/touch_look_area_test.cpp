#include "ui/touch/touch_look_area.h"

#include "engine/engine.h"
#include "input/input.h"
#include "ui/layout/canvas.h"
#include "ui/layout/rect_transform.h"
#include "ui/touch/key_hold_area.h"
#include "ui/touch/on_screen_joystick.h"
#include "ui/ui.h"
#include "ui/widgets/image.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A HUD on a 1280 × 720 screen: the look area over the right half (a clear image), a fire
// button drawn over it at the screen's pixel (1100, 200), the stick at the bottom left around
// the pixel (200, 200). Frames last 0.02 s.
class TouchLookAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        registerUiClasses();
        SettingsStore::DeleteKey("input.touchLookSensitivity");
        SettingsStore::SetFloat(OnScreenJoystick::DeadZoneSetting, 0);
        Screen::width = 1280;
        Screen::height = 720;
        GameObject* canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>();
        area = widget(canvas, "AimArea", {320, 0}, {640, 720})->addComponent<TouchLookArea>();
        area->gameObject()->addComponent<Image>();
        GameObject* fire = widget(canvas, "Fire", {460, -160}, {100, 100});
        fire->addComponent<Image>();
        fireKey = fire->addComponent<KeyHoldArea>();
        fireKey->key = KeyCode::LeftControl;
        stick = widget(canvas, "Stick", {-440, -160}, {200, 200})->addComponent<OnScreenJoystick>();
        world.runFrame(kFrame);
    }
    void TearDown() override {
        SettingsStore::DeleteKey("input.touchLookSensitivity");
        SettingsStore::DeleteKey(OnScreenJoystick::DeadZoneSetting);
    }

    // Positions count from the middle of the canvas, pixel (640, 360), with y upwards: the fire
    // button's (460, -160) lands on pixel (1100, 200).
    GameObject* widget(GameObject* parent, const char* name, Vector2 at, Vector2 size) {
        GameObject* o = world.createObject(name, parent);
        RectTransform::of(*o).setSizeDelta(size);
        RectTransform::of(*o).setAnchoredPosition(at);
        return o;
    }
    Vector2 look() const { return {Input::GetAxis("Look X"), Input::GetAxis("Look Y")}; }

    // Passed to each frame whose speed is checked: one pixel moved in one frame is 1 / 0.02 = 50
    // pixels a second.
    static constexpr float kFrame = 0.02f;
    World world;
    TouchLookArea* area = nullptr;
    KeyHoldArea* fireKey = nullptr;
    OnScreenJoystick* stick = nullptr;
};

TEST_F(TouchLookAreaTest, ADragOnTheAreaLooksAtItsRateUntilLetGo) {
    Input::pointerDown({900, 400});
    world.runFrame(kFrame);
    EXPECT_TRUE(area->held());
    EXPECT_TRUE(Input::pointerClaimed());
    EXPECT_EQ(look(), (Vector2{0, 0})); // the press itself does not turn

    Input::pointerMove({910, 395}); // 10 px right, 5 down in a frame: 500 and -250 px a second
    world.runFrame(kFrame);
    EXPECT_NEAR(look().x, 500 * TouchLookArea::defaultSensitivity, 1e-4);
    EXPECT_NEAR(look().y, -250 * TouchLookArea::defaultSensitivity, 1e-4);
    EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), 0.0f);
    world.runFrame(kFrame); // held still: no turning
    EXPECT_EQ(look(), (Vector2{0, 0}));

    Input::pointerMove({1000, 395}); // dragged out of the area: still the area's drag
    world.runFrame(kFrame);
    EXPECT_GT(look().x, 0);
    Input::pointerUp();
    world.runFrames(2);
    EXPECT_FALSE(area->held());
    EXPECT_FALSE(Input::pointerClaimed());
    EXPECT_EQ(look(), (Vector2{0, 0}));

    SettingsStore::SetFloat("input.touchLookSensitivity", 0.01f); // read at the next press
    Input::pointerDown({900, 400});
    world.runFrame(kFrame);
    Input::pointerMove({901, 400});
    world.runFrame(kFrame);
    EXPECT_NEAR(look().x, 50 * 0.01f, 1e-4);
    area->gameObject()->setActive(false); // hidden while held: it lets go
    EXPECT_EQ(look(), (Vector2{0, 0}));
    Input::pointerUp();
    world.runFrames(2);
    area->gameObject()->setActive(true);

    // Acceleration adds its share of the sensitivity for every 1000 pixels a second; invert Y
    // turns the vertical over.
    SettingsStore::SetFloat("input.touchLookSensitivity", 0.002f);
    SettingsStore::SetFloat(TouchLookArea::AccelerationSetting, 0.5f);
    SettingsStore::SetInt("input.invertY", 1);
    Input::pointerDown({900, 400});
    world.runFrame(kFrame);
    Input::pointerMove({900, 440}); // 2000 px a second up: 0.002 × (1 + 0.5 × 2) = 0.004
    world.runFrame(kFrame);
    EXPECT_NEAR(look().y, -2000 * 0.004f, 1e-3);
    Input::pointerUp();
    world.runFrames(2);
    SettingsStore::DeleteKey(TouchLookArea::AccelerationSetting);
    SettingsStore::DeleteKey("input.invertY");
}

TEST_F(TouchLookAreaTest, TheStickAndAButtonOverTheAreaTakeTheirOwnPresses) {
    struct Case {
        const char* what;
        Vector2 press, drag;
        bool stickHeld, fireHeld, claimed;
    } cases[] = {
        {"the stick", {200, 200}, {250, 200}, true, false, true},
        {"the fire button over the area", {1100, 200}, {1130, 200}, false, true, true},
        {"nothing, left of the area", {640 - 100, 600}, {600, 600}, false, false, false},
    };
    // The cases share one HUD, so each has to end with the pointer up and unclaimed before the
    // next press.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input::pointerDown(c.press);
        world.runFrame(kFrame);
        Input::pointerMove(c.drag);
        world.runFrame(kFrame);
        // The fire button's press also lies inside the area's rectangle, yet the area must not
        // take it as well.
        EXPECT_FALSE(area->held());
        EXPECT_EQ(look(), (Vector2{0, 0}));
        EXPECT_EQ(stick->held(), c.stickHeld);
        EXPECT_EQ(fireKey->held(), c.fireHeld);
        EXPECT_EQ(Input::pointerClaimed(), c.claimed);
        // The stick is 200 wide, so 50 pixels from its centre is half of its 100-pixel travel.
        EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), c.stickHeld ? 0.5f : 0.0f);
        Input::pointerUp();
        world.runFrames(2);
        EXPECT_FALSE(Input::pointerClaimed());
    }
}

} // namespace
} // namespace engine
