#include "kit_fixture.h"

#include <cmath>

using namespace kit_test;

namespace {
class MotorTest : public KitTest {};
} // namespace

// Dropped from a height, the player lands and stands on a box floor and on a sloped terrain.
TEST_F(MotorTest, StandsOnBoxesAndTerrain) {
    floor();
    Player p = player({0, 3, 0});
    seconds(2);
    EXPECT_NEAR(p.feet().y, 0, 0.03f);
    EXPECT_TRUE(p.motor->grounded);
    EXPECT_NEAR(p.motor->velocity.y, 0, 1e-4f);

    // A 20 m square rising 4 m along x; the ground at x = 15 stands 2 m high.
    GameObject* hill = object("Hill", {5, 0, -10});
    hill->setActive(false);
    auto* t = hill->addComponent<TerrainCollider>();
    t->size = {20, 4, 20};
    t->heights = {0, 1, 0, 1};
    hill->setActive(true);
    p.motor->Teleport({15, 6, 0});
    seconds(2);
    EXPECT_NEAR(p.feet().y, 2, 0.05f);
    EXPECT_NEAR(p.feet().x, 15, 1e-3f) << "no sliding down a gentle slope";
    EXPECT_TRUE(p.motor->grounded);
}

// Walking over a height field where the ground folds between triangles: the sideways sweep at
// the feet meets the walkable ground ahead, and sliding along the fold alone would stop the
// walker for good. It goes on over the fold as over a step. (A patch of a map's terrain, and
// the place and heading where a walker stood stuck on it.)
TEST_F(MotorTest, WalksOnOverFoldsOfTheGround) {
    GameObject* patch = object("Patch", {-6, 0, -36});
    patch->setActive(false);
    auto* t = patch->addComponent<TerrainCollider>();
    t->size = {6, 10, 6};
    for (float h : {22110, 21284, 20494, 20142, 21122, 21017, 20923, 20881, 20783, 21051, 21303, 21414, 21396,
                    21682, 21926, 22028})
        t->heights.push_back(h / 65535);
    patch->setActive(true);
    Player p = player({-1.58204639f, 3.3f, -33.0103264f}, false);
    p.object->getComponent<CapsuleCollider>()->radius = 0.3f;
    frames(2);
    p.object->transform().setPosition({-1.58204639f, 3.22068071f, -33.0103264f});
    p.object->transform().setRotation(Quaternion::Euler(0, 307.057343f, 0));
    p.motor->velocity = {};
    p.controls->moveX = 47.05798f;
    p.controls->moveY = 88.235748f;
    const Vector3 start = p.feet();
    frames(12); // a fifth of a second, gathering speed to a walk: about 0.6 m
    EXPECT_GT(Vector3::Distance({p.feet().x, 0, p.feet().z}, {start.x, 0, start.z}), 0.5f);
    EXPECT_TRUE(p.motor->grounded);
}

// Walking into a wall stops at it; walking at it slantwise slides along it.
TEST_F(MotorTest, SlidesAlongWalls) {
    floor();
    block("Wall", {3, 1.5f, 0}, {0.2f, 3, 20});
    Player p = player({0, 0, 0});
    p.object->transform().setRotation(Quaternion::Euler(0, 45, 0)); // facing +x+z
    frames(2);
    p.controls->moveY = 100;
    seconds(3);
    // The wall's face is at x = 2.9; the capsule's radius 0.4 keeps the centre before 2.5.
    EXPECT_LT(p.feet().x, 2.5f + 1e-3f);
    EXPECT_GT(p.feet().x, 2.4f);
    EXPECT_GT(p.feet().z, 6) << "slid along the wall";
    EXPECT_NEAR(p.feet().y, 0, 0.03f);
}

// However long the frames (3 per second: the longest frame the clock gives), a fast run never
// passes a thin wall and a fall never passes a thin floor.
TEST_F(MotorTest, NeverTunnelsAtAnyFrameRate) {
    for (float fps : {3.0f, 10.0f, 24.0f, 60.0f, 144.0f, 1000.0f}) {
        SCOPED_TRACE(fps);
        TearDown();
        SetUp();
        frameStep(1 / fps);
        floor(200);
        block("Thin wall", {4, 1.5f, 0}, {0.02f, 3, 10});
        block("Thin floor", {30, 0.99f, 0}, {6, 0.02f, 6});
        Player p = player({0, 0, 0});
        p.object->transform().setRotation(Quaternion::Euler(0, 90, 0)); // facing +x
        p.motor->runSpeed = 40;
        p.controls->moveY = 100;
        p.controls->sprint = true;
        seconds(1.5f);
        EXPECT_LT(p.feet().x, 4 - 0.01f - 0.4f + 1e-3f);

        p.controls->moveY = 0;
        p.motor->Teleport({30, 200, 0});
        seconds(8); // 200 m of fall: about 60 m/s at the floor
        EXPECT_NEAR(p.feet().y, 1, 0.05f);
    }
}

// Something moving into the player steps it out, by a sweep: a body pressing the player
// against a thin wall never carries it through, and being pushed gives the player no speed.
TEST_F(MotorTest, APushNeverCarriesThePlayerThroughAWall) {
    floor();
    block("Thin wall", {4, 1.5f, 0}, {0.02f, 3, 10});
    Player p = player({3.58f, 0, 0}, false); // against the wall's face at x = 3.99
    frames(2);
    GameObject* pusher = object("Pusher", {2.5f, 0, 0});
    auto* capsule = pusher->addComponent<CapsuleCollider>();
    capsule->center = {0, 0.9f, 0};
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    auto* body = pusher->addComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    for (int i = 1; i <= 20; ++i) { // 5 cm a frame, to 0.13 m from the player's axis
        pusher->transform().setPosition({2.5f + 0.05f * static_cast<float>(i), 0, 0});
        frames(1);
        ASSERT_LT(p.feet().x, 3.99f - 0.4f + 1e-3f) << "frame " << i;
    }

    // In the open, a shove moves the player out of the way and no farther.
    pusher->transform().setPosition({-10, 0, 0});
    p.motor->Teleport({0, 0, 0});
    frames(5);
    pusher->transform().setPosition({-0.5f, 0, 0}); // 0.3 m into the capsule
    frames(1);
    const float shoved = p.feet().x;
    EXPECT_NEAR(shoved, 0.3f + 0.01f, 0.02f);
    frames(30);
    EXPECT_NEAR(p.feet().x, shoved, 1e-3f);
    EXPECT_NEAR(p.motor->velocity.magnitude(), 0, 1e-3f);
}

// Walking off the top of a face too steep to stand on: the player goes on at its walking
// speed and falls, neither rising nor flung forward by the ground reach that found no footing.
TEST_F(MotorTest, WalksOffASteepDropAtItsOwnSpeed) {
    GameObject* cliff = object("Cliff", {0, 0, -10});
    cliff->setActive(false);
    auto* t = cliff->addComponent<TerrainCollider>();
    t->size = {2, 2, 20}; // flat at 2 m to x = 1, then down to 0 at x = 2 (63 degrees)
    t->heights = {1, 1, 0, 1, 1, 0, 1, 1, 0};
    cliff->setActive(true);
    block("Below", {10, -0.5f, 0}, {20, 1, 30});
    Player p = player({0.5f, 2.05f, 0}, false);
    p.object->transform().setRotation(Quaternion::Euler(0, 90, 0)); // facing +x
    frames(10);
    p.motor->walkSpeed = 4;
    p.controls->moveY = 100;
    float highest = p.feet().y;
    for (int i = 0; i < 40; ++i) {
        const float x = p.feet().x;
        frames(1);
        EXPECT_LE(p.feet().x - x, 4.0f / 60 + 1e-4f) << "frame " << i;
        highest = std::max(highest, p.feet().y);
    }
    EXPECT_LT(highest, 2.02f + 1e-3f);
    EXPECT_FALSE(p.motor->grounded);
}

// A small step is climbed without jumping; a high one stops the player until it jumps; a
// jump rises and comes down again.
TEST_F(MotorTest, ClimbsSmallStepsAndJumps) {
    floor();
    block("Step", {0, 0.15f, 4.5f}, {4, 0.3f, 3}); // 0.3 m, from z = 3 to 6: climbed
    block("Ledge", {0, 0.35f, 12}, {4, 0.7f, 6});  // 0.7 m, from z = 9: not climbed
    Player p = player({0, 0, 0});
    frames(2);
    p.controls->moveY = 100;
    seconds(1.2f);
    EXPECT_NEAR(p.feet().y, 0.3f, 0.03f) << "on the step";
    EXPECT_GT(p.feet().z, 3.5f);
    seconds(2);
    EXPECT_NEAR(p.feet().z, 9 - 0.4f - 0.02f, 0.02f) << "held back by the ledge";
    EXPECT_NEAR(p.feet().y, 0, 0.03f);

    p.controls->jump = true;
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        highest = std::max(highest, p.feet().y);
    }
    EXPECT_FALSE(p.controls->jump) << "the press was served";
    EXPECT_GT(highest, 1.1f); // v² / 2g = 1.27 m
    EXPECT_NEAR(p.feet().y, 0.7f, 0.03f) << "landed on the ledge";
    EXPECT_TRUE(p.motor->grounded);
}

// A flight of steps is climbed at any frame rate: over a long frame the move goes a step at a
// time, not from the foot of the flight to the edge of a step it cannot reach at once.
TEST_F(MotorTest, ClimbsStairsAtAnyFrameRate) {
    for (float fps : {3.0f, 7.0f, 10.0f, 60.0f}) {
        SCOPED_TRACE(fps);
        TearDown();
        SetUp();
        frameStep(1 / fps);
        floor();
        // Risers of 0.25 m, treads of 0.5 m from z = 3, then a landing 1.5 m up from z = 6.
        for (int k = 0; k < 6; ++k) {
            const float top = 0.25f * static_cast<float>(k + 1);
            const float depth = k < 5 ? 0.5f : 3;
            block("Step" + std::to_string(k), {0, top / 2, 3 + 0.5f * static_cast<float>(k) + depth / 2},
                  {4, top, depth});
        }
        Player p = player({0, 0, 0});
        frames(2);
        p.controls->moveY = 100;
        seconds(2); // about 8 m at a walk: to the landing, short of its far edge at z = 8.5
        EXPECT_NEAR(p.feet().y, 1.5f, 0.03f) << "on the landing";
        EXPECT_GT(p.feet().z, 6.5f);
    }
}

// Look turns the body and pitches the head at lookSpeed; sprinting reads true only while the
// player runs forward on the ground.
TEST_F(MotorTest, LooksAroundAndReportsSprinting) {
    floor();
    Player p = player({0, 0, 0});
    frames(2);
    p.controls->lookX = 50;  // half deflection: 60 degrees per second
    p.controls->lookY = 100; // up
    seconds(1);
    EXPECT_NEAR(p.object->transform().eulerAngles().y, 60, 1.5f);
    EXPECT_NEAR(p.motor->pitch, -80, 1e-3f) << "clamped";
    p.controls->lookX = p.controls->lookY = 0;

    p.controls->sprint = true;
    frames(5);
    EXPECT_FALSE(p.motor->sprinting) << "standing";
    p.controls->moveY = 100;
    seconds(0.5f);
    EXPECT_TRUE(p.motor->sprinting);
    EXPECT_NEAR(p.motor->velocity.magnitude(), p.motor->runSpeed, 0.05f);
    p.controls->sprint = false;
    seconds(0.5f);
    EXPECT_FALSE(p.motor->sprinting);
    EXPECT_NEAR(p.motor->velocity.magnitude(), p.motor->walkSpeed, 0.05f);
}
