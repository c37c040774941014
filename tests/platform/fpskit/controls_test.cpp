#include "kit_fixture.h"

using namespace kit_test;

// With useInput on, the controls fill themselves once a frame from the input package: axes
// scaled to ±100, held keys as they stand, presses kept until served.
TEST(PlayerControlsTest, FillFromTheInputPackage) {
    World world;
    GameObject* o = world.createObject("Player");
    auto* c = o->addComponent<PlayerControls>();
    Input::setAxis("Move X", 0.105f);
    Input::setAxis("Look Y", -3); // beyond full deflection
    Input::keyDown(KeyCode::LeftControl);
    Input::pressKey(KeyCode::Space);
    world.runFrame();
    EXPECT_NEAR(c->moveX, 10.5f, 1e-4f);
    EXPECT_FLOAT_EQ(c->lookY, -100);
    EXPECT_TRUE(c->fire);
    EXPECT_TRUE(c->jump);
    world.runFrame();
    EXPECT_TRUE(c->jump) << "kept until the motor serves it";
    c->jump = false;
    Input::keyUp(KeyCode::LeftControl);
    world.runFrames(2);
    EXPECT_FALSE(c->fire);
    EXPECT_FALSE(c->jump);

    // A click down and up between two frames fires in the frame after it, and only there.
    Input::keyDown(KeyCode::LeftControl);
    Input::keyUp(KeyCode::LeftControl);
    world.runFrame();
    EXPECT_TRUE(c->fire);
    world.runFrame();
    EXPECT_FALSE(c->fire);

    // Turned off, the fields are the driver's.
    c->useInput = false;
    c->moveX = 55;
    world.runFrames(2);
    EXPECT_FLOAT_EQ(c->moveX, 55);
}
