#include "ui/touch/on_screen_joystick.h"

#include "engine/engine.h"
#include "input/input.h"
#include "ui/layout/canvas.h"
#include "ui/layout/rect_transform.h"
#include "ui/layout/screen_point.h"
#include "ui/ui.h"
#include "ui/widgets/image.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A 1280 × 720 screen under a canvas of the same size; the pad, 200 units wide, at the bottom
// left, its knob inside.
class OnScreenJoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        registerUiClasses();
        Screen::width = 1280;
        Screen::height = 720;
        GameObject* canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>();
        GameObject* pad = world.createObject("Pad", canvas);
        RectTransform& r = RectTransform::of(*pad);
        r.setSizeDelta({200, 200});
        r.setAnchoredPosition({-440, -160}); // centred on the screen's pixel (200, 200)
        GameObject* knob = world.createObject("Knob", pad);
        RectTransform::of(*knob).setSizeDelta({60, 60});
        stick = pad->addComponent<OnScreenJoystick>();
        stick->knob = &RectTransform::of(*knob);
        SettingsStore::SetFloat(OnScreenJoystick::DeadZoneSetting, 0); // the travel as it is
        world.runFrame();
    }
    void TearDown() override {
        SettingsStore::DeleteKey(OnScreenJoystick::DeadZoneSetting);
        SettingsStore::DeleteKey(OnScreenJoystick::FloatingSetting);
    }

    World world;
    OnScreenJoystick* stick = nullptr;
};

TEST_F(OnScreenJoystickTest, APressOnThePadAndADragSetTheAxesAndMoveTheKnob) {
    EXPECT_EQ(screenPointFromCanvas(canvasPointFromScreen({200, 200})), (Vector2{200, 200}));
    Input::pointerDown({250, 200}); // half way to the right
    world.runFrame();
    EXPECT_TRUE(stick->held());
    EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Move Y"), 0.0f);
    EXPECT_EQ(stick->knob->anchoredPosition(), (Vector2{50, 0}));

    Input::pointerMove({200, 500}); // far above the pad: full travel up, still held
    world.runFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Move Y"), 1.0f);
    Input::pointerMove({300, 300}); // up and right, held to the circle
    world.runFrame();
    EXPECT_NEAR(Input::GetAxis("Move X"), 0.7071f, 1e-3);
    EXPECT_NEAR(Input::GetAxis("Move Y"), 0.7071f, 1e-3);

    Input::pointerUp();
    world.runFrames(2);
    EXPECT_FALSE(stick->held());
    EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), 0.0f);
    EXPECT_EQ(stick->knob->anchoredPosition(), (Vector2{0, 0}));
}

// A dead zone reads a thumb near the middle as 0 and starts the travel from its edge; a floating
// stick comes under a press in its area and goes home when let go.
TEST_F(OnScreenJoystickTest, ADeadZoneAndAFloatingPad) {
    SettingsStore::SetFloat(OnScreenJoystick::DeadZoneSetting, 0.2f);
    Input::pointerDown({215, 200}); // 0.15 of the travel: inside the dead zone
    world.runFrame();
    EXPECT_TRUE(stick->held());
    EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), 0.0f);
    Input::pointerMove({260, 200}); // 0.6: (0.6 - 0.2) / 0.8
    world.runFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), 0.5f);
    Input::pointerUp();
    world.runFrames(2);

    GameObject* area =
        world.createObject("StickArea", stick->gameObject()->transform().parent()->gameObject());
    RectTransform::of(*area).setSizeDelta({600, 600});
    RectTransform::of(*area).setAnchoredPosition({-340, -60}); // the screen's x 0..600, y 0..600
    area->addComponent<Image>();
    stick->floatArea = &RectTransform::of(*area);
    SettingsStore::SetFloat(OnScreenJoystick::DeadZoneSetting, 0);
    Input::pointerDown({450, 400}); // off the pad, in the area: a fixed stick does not take it
    world.runFrame();
    EXPECT_FALSE(stick->held());
    Input::pointerUp();
    world.runFrames(2);
    SettingsStore::SetInt(OnScreenJoystick::FloatingSetting, 1);
    Input::pointerDown({450, 400});
    world.runFrame();
    EXPECT_TRUE(stick->held());
    EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), 0.0f) << "the pad came under the thumb";
    EXPECT_EQ(RectTransform::of(*stick->gameObject()).anchoredPosition(), (Vector2{-190, 40}));
    Input::pointerMove({500, 400});
    world.runFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), 0.5f);
    Input::pointerUp();
    world.runFrames(2);
    EXPECT_EQ(RectTransform::of(*stick->gameObject()).anchoredPosition(), (Vector2{-440, -160}));
}

TEST_F(OnScreenJoystickTest, APressElsewhereOrAPointerAlreadyDownDoesNotTakeIt) {
    Input::pointerDown({900, 400});
    world.runFrame();
    Input::pointerMove({220, 200}); // dragged onto the pad: not a press on it
    world.runFrame();
    EXPECT_FALSE(stick->held());
    EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), 0.0f);

    Input::pointerUp();
    world.runFrames(2);
    Input::pointerDown({150, 200});
    world.runFrame();
    EXPECT_TRUE(stick->held());
    stick->gameObject()->setActive(false); // hidden while held: it lets go
    EXPECT_FLOAT_EQ(Input::GetAxis("Move X"), 0.0f);
}

} // namespace
} // namespace engine
