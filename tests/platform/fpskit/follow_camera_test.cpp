/*
 * Moves a camera only through its FollowCamera and simulated time: the target stands still, turns
 * a quarter, then is taken away, and the camera's place is compared after each change.
 */
#include "kit_fixture.h"

using namespace kit_test;

// The chase camera settles behind and above its target, turns with it, and eases there.
TEST(FollowCameraTest, SettlesBehindAndAboveTheTarget) {
    World world;
    world.setFrameStep(1.0f / 60);
    GameObject* target = world.createObject("Jeep");
    target->transform().setPosition({10, 0, 10});
    GameObject* camera = world.createObject("Camera");
    auto* follow = camera->addComponent<FollowCamera>();
    follow->distance = 6;
    follow->height = 3;
    follow->target = &target->transform();
    world.runFrames(2);
    EXPECT_GT(Vector3::Distance(camera->transform().position(), {10, 3, 4}), 0.5f) << "eases, does not jump";
    world.runFor(5);
    // The target stands at z = 10 facing +z, so 6 behind is z = 4 and 3 up is y = 3.
    EXPECT_TRUE(near(camera->transform().position(), {10, 3, 4}, 0.05f));
    EXPECT_TRUE(near(camera->transform().forward(), (Vector3{0, -3, 6}).normalized(), 0.01f))
        << "looks at it";

    target->transform().setRotation(Quaternion::Euler(0, 90, 0)); // now facing +x
    world.runFor(5);
    EXPECT_TRUE(near(camera->transform().position(), {4, 3, 10}, 0.05f));

    // Without a target the camera stays where it last was.
    follow->target = nullptr;
    const Vector3 stay = camera->transform().position();
    world.runFrames(10);
    EXPECT_TRUE(near(camera->transform().position(), stay, 1e-5f));
}
