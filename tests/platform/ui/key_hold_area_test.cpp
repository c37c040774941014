// A touch area holding a key while the pointer that pressed inside it stays down.
#include "ui/touch/key_hold_area.h"

#include "engine/engine.h"
#include "input/input.h"
#include "ui/layout/canvas.h"
#include "ui/layout/rect_transform.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A 1280 × 720 screen under a canvas of the same size; a 100-unit area centred on the screen's
// pixel (200, 200).
class KeyHoldAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        registerUiClasses();
        Screen::width = 1280;
        Screen::height = 720;
        canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>();
        GameObject* fire = world.createObject("Fire", canvas);
        RectTransform& r = RectTransform::of(*fire);
        r.setSizeDelta({100, 100});
        r.setAnchoredPosition({-440, -160});
        area = fire->addComponent<KeyHoldArea>();
        area->key = KeyCode::LeftControl;
        world.runFrame();
    }

    World world;
    GameObject* canvas = nullptr;
    KeyHoldArea* area = nullptr;
};

TEST_F(KeyHoldAreaTest, ThePointerPressedInsideHoldsTheKeyUntilItLetsGo) {
    Input::pointerDown({230, 180});
    world.runFrame(); // the area sees the press
    world.runFrame(); // the key shows held from the next frame
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
    Input::pointerMove({900, 500}); // a finger sliding off keeps it held
    world.runFrames(30);
    EXPECT_TRUE(area->held());
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
    Input::pointerUp();
    world.runFrames(3);
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
}

TEST_F(KeyHoldAreaTest, APressElsewhereHoldsNothingAndHidingTheAreaLetsGo) {
    Input::pointerDown({400, 200});
    world.runFrames(2);
    Input::pointerMove({200, 200}); // dragged onto the area: not a press on it
    world.runFrames(2);
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
    Input::pointerUp();
    world.runFrames(2);

    Input::pointerDown({200, 200});
    world.runFrames(2);
    ASSERT_TRUE(Input::GetKey(KeyCode::LeftControl));
    area->gameObject()->setActive(false);
    world.runFrames(2);
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
}

TEST_F(KeyHoldAreaTest, AFurtherFingerHoldsTheKeyWhateverTheFirstDoes) {
    Input::pointerDown({900, 500}); // the first finger on the stick's side of the screen
    world.runFrame();
    Input::pointerDown(7, {200, 200}); // a second one on the area
    world.runFrames(2);
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
    Input::pointerUp(); // the first lets go: the second still holds
    world.runFrames(3);
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
    Input::pointerUp(7);
    world.runFrames(3);
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
}

} // namespace
} // namespace engine
