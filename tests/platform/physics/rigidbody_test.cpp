/*
 * Checks the motion of rigid bodies against closed formulas: free fall, forces and torques, drag,
 * mass properties, moves made by hand, and repeatability. Most tests place a body, set its
 * properties, run a counted number of fixed steps and compare velocities or positions with
 * hand-worked values. Bodies from the fixture have gravity off unless asked for, so only the
 * effect under test acts on them. Tests that loop over cases call SetUp and TearDown themselves to
 * get an empty world for each case.
 */
#include "physics_fixture.h"

#include <cmath>

using namespace physics_test;

namespace {
class RigidbodyTest : public PhysicsTest {};
} // namespace

TEST_F(RigidbodyTest, FreeFallOverOneSecondMatchesHalfGTSquared) {
    for (float step : {0.01f, 0.005f}) {
        // gtest has already run SetUp once; running it again replaces the world, so no body from
        // the previous step size remains.
        SetUp();
        useStep(step);
        Rigidbody* rb = body("Ball", {0, 100, 0}, true);
        // Rounding matters: 1.0f / step may land just under a whole number, and plain truncation
        // would then lose a step.
        const int count = static_cast<int>(std::lround(1.0f / step));
        steps(count);
        const float fallen = 100 - rb->transform().position().y;
        // Stepped motion differs slightly from the exact 4.905 m, by less as the step shrinks, so
        // 1 percent or about 0.049 m is allowed. Speed gains the same amount each step and is held
        // to a tighter limit.
        EXPECT_NEAR(fallen, 0.5f * 9.81f, 0.01f * 0.5f * 9.81f) << "step " << step;
        EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f) << "step " << step;
        EXPECT_FLOAT_EQ(rb->transform().position().x, 0);
        TearDown();
    }
}

TEST_F(RigidbodyTest, ForceAtAPointGivesTheTorqueAboutTheCentreOfMassForOneStepOnly) {
    struct Case {
        Quaternion rotation;
        Vector3 centerOfMass;
        Vector3 inertia;
        Quaternion inertiaRotation;
    };
    // The cases add a turned body, then principal axes that are themselves turned within the body,
    // so a mix-up of frames shows.
    const Case cases[] = {
        {Quaternion::identity(), {0.5f, 0, 0}, {1, 2, 3}, Quaternion::identity()},
        {Quaternion::Euler(0, 90, 0), {0, 0.25f, -1}, {2, 4, 8}, Quaternion::identity()},
        {Quaternion::Euler(10, 20, 30), {0.1f, 0.2f, 0.3f}, {1, 3, 5}, Quaternion::Euler(0, 0, 45)},
    };
    const float dt = 0.02f;
    const float mass = 2;
    for (const Case& c : cases) {
        SetUp();
        useStep(dt);
        Rigidbody* rb = body("Body", {3, 4, 5});
        rb->transform().setRotation(c.rotation);
        rb->mass = mass;
        // Angular drag would shrink the spin within the step and spoil the comparison with the
        // pure torque formula.
        rb->angularDrag = 0;
        rb->setCenterOfMass(c.centerOfMass);
        rb->setInertiaTensor(c.inertia);
        rb->setInertiaTensorRotation(c.inertiaRotation);

        // Read after the rotation and the local centre are set, and before the step moves the
        // body.
        const Vector3 com = rb->worldCenterOfMass();
        const Vector3 arm{0.3f, -1.2f, 0.7f};
        const Vector3 force{5, 10, -20};
        rb->AddForceAtPosition(force, com + arm);
        steps(1);

        // dw = I_world^-1 * (arm x F) * dt, with I_world in the principal frame.
        const Quaternion toWorld = c.rotation * c.inertiaRotation;
        // The torque is brought into the principal frame because only there can it be divided axis
        // by axis. Here arm x force is (17, 9.5, 9), which in the first case, with inertia (1, 2,
        // 3), gives a spin of (0.34, 0.095, 0.06) after 0.02 s.
        const Vector3 torque = Quaternion::Inverse(toWorld) * Vector3::Cross(arm, force);
        const Vector3 expected =
            toWorld * Vector3{torque.x / c.inertia.x, torque.y / c.inertia.y, torque.z / c.inertia.z} * dt;
        EXPECT_TRUE(near(rb->angularVelocity(), expected, 1e-4f));
        EXPECT_TRUE(near(rb->velocity(), force / mass * dt, 1e-5f));

        // Nothing is added again: both velocities stay.
        steps(3);
        EXPECT_TRUE(near(rb->velocity(), force / mass * dt, 1e-5f));
        EXPECT_TRUE(near(rb->angularVelocity(), expected, 1e-4f));
        TearDown();
    }
}

TEST_F(RigidbodyTest, TorquesInBodyAxesAndForceModes) {
    useStep(0.02f);
    Rigidbody* rb = body("Body");
    rb->transform().setRotation(Quaternion::Euler(0, 90, 0)); // body z is world x
    rb->angularDrag = 0;
    // A mass other than 1 tells the modes apart: Impulse divides by it, 8 / 4 = 2, while
    // VelocityChange and Acceleration ignore it, the latter giving 50 * 0.02 = 1.
    rb->mass = 4;
    rb->setInertiaTensor({2, 2, 2});
    rb->AddRelativeTorque({0, 0, 1});                   // world x, 1 N·m for one step
    rb->AddForce({0, 8, 0}, ForceMode::Impulse);        // 2 m/s
    rb->AddForce({0, 0, 3}, ForceMode::VelocityChange); // 3 m/s
    rb->AddForce({50, 0, 0}, ForceMode::Acceleration);  // 1 m/s over the step
    steps(1);
    // Torque 1 over inertia 2 is 0.5 rad/s², which over one step of 0.02 s gives 0.01.
    EXPECT_TRUE(near(rb->angularVelocity(), {0.5f * 0.02f, 0, 0}, 1e-5f));
    EXPECT_TRUE(near(rb->velocity(), {1, 2, 3}, 1e-4f));
}

TEST_F(RigidbodyTest, DragScalesVelocitiesByOneOverOnePlusDragTimesStepEachStep) {
    struct Case {
        float step, drag, angularDrag;
    };
    // In the first case speed shrinks by 1 / 1.01 per step, so 10 falls to about 6.72 after 40
    // steps, and spin by 1 / 1.04, so 3 falls to about 0.62.
    for (const Case& c : {Case{0.02f, 0.5f, 2.0f}, Case{0.01f, 3.0f, 0.05f}}) {
        SetUp();
        useStep(c.step);
        Rigidbody* rb = body("Body");
        rb->drag = c.drag;
        rb->angularDrag = c.angularDrag;
        rb->setInertiaTensor({1, 1, 1});
        rb->setVelocity({10, -4, 2});
        rb->setAngularVelocity({0, 3, 0});
        for (int n = 1; n <= 40; ++n) {
            steps(1);
            const float linear = std::pow(1.0f / (1.0f + c.drag * c.step), static_cast<float>(n));
            const float angular = std::pow(1.0f / (1.0f + c.angularDrag * c.step), static_cast<float>(n));
            // ASSERT stops at the first step that drifts, whose number is then the one reported.
            ASSERT_TRUE(near(rb->velocity(), Vector3{10, -4, 2} * linear, 1e-4f)) << "step " << n;
            ASSERT_TRUE(near(rb->angularVelocity(), Vector3{0, 3, 0} * angular, 1e-4f)) << "step " << n;
        }
        TearDown();
    }
}

TEST_F(RigidbodyTest, MovingTheCentreOfMassDoesNotMoveTheObject) {
    useStep(0.02f);
    Rigidbody* rb = body("Airframe", {1, 2, 3});
    rb->transform().setRotation(Quaternion::Euler(5, 40, -10));
    box(rb->gameObject(), {2, 1, 4});
    steps(2);
    EXPECT_TRUE(near(rb->centerOfMass(), {0, 0, 0}, 1e-5f)); // the box's centre

    const Vector3 moves[] = {{0.3f, -0.2f, 0.5f}, {-1, 0, 2}, {0, 0, 0}};
    for (Vector3 com : moves) {
        rb->setCenterOfMass(com);
        steps(3);
        EXPECT_TRUE(near(rb->transform().position(), {1, 2, 3}, 1e-5f));
        EXPECT_LT(Quaternion::Angle(rb->transform().rotation(), Quaternion::Euler(5, 40, -10)), 1e-2f);
        // The centre is given in the object's local space, so the world centre must follow its
        // position and rotation.
        EXPECT_TRUE(near(rb->worldCenterOfMass(), rb->transform().TransformPoint(com), 1e-5f));
    }

    // In flight: changing it mid-way leaves the path of the object's origin unbroken.
    rb->setVelocity({4, 0, 0});
    steps(10);
    rb->setCenterOfMass({0.5f, 0.5f, 0.5f});
    steps(10);
    // Both stretches count: 20 steps of 0.02 s at 4 m/s is 1.6 m. The body does not spin, so its
    // origin moves as fast as its centre of mass wherever that lies.
    EXPECT_TRUE(near(rb->transform().position(), {1 + 4 * 0.4f, 2, 3}, 1e-4f));
}

TEST_F(RigidbodyTest, MassPropertiesFollowTheCollidersUntilSet) {
    Rigidbody* rb = body("Body");
    // With mass 12 the factor m/12 is 1, so the inertia is just the sums of squares: 4 + 9, 1 + 9
    // and 1 + 4.
    rb->mass = 12;
    box(rb->gameObject(), {1, 2, 3});
    // A solid box: m/12 (b² + c²) about each axis.
    EXPECT_TRUE(near(rb->inertiaTensor(), {13, 10, 5}, 1e-3f));

    // Two equal boxes side by side put the centre between them.
    GameObject* right = object("Right", {2, 0, 0}, rb->gameObject());
    box(right, {1, 2, 3});
    EXPECT_TRUE(near(rb->centerOfMass(), {1, 0, 0}, 1e-5f));

    rb->setInertiaTensor({7, 8, 9});
    // An inertia set by hand must survive a later change of mass.
    rb->mass = 100;
    world_->runFrames(3);
    EXPECT_TRUE(near(rb->inertiaTensor(), {7, 8, 9}, 1e-5f));
    rb->ResetInertiaTensor();
    // Computed from the colliders again, each box carries 50 of the mass and gives 50 / 12 * 13
    // about x, together about 108.3. The sideways offset adds nothing about that axis.
    EXPECT_GT(rb->inertiaTensor().x, 100.0f);
}

TEST_F(RigidbodyTest, MovingATransformByHandMovesTheBody) {
    useStep(0.02f);
    Rigidbody* rb = body("Crate", {0, 0, 0});
    box(rb->gameObject());
    rb->setVelocity({0, 0, 1});
    steps(5);
    rb->transform().setPosition({10, 0, 0});
    steps(1);
    // Placed there, still moving.
    EXPECT_TRUE(near(rb->transform().position(), {10, 0, 0.02f}, 1e-4f));
    RaycastHit hit;
    // The ray shows that the collider moved along with the transform.
    ASSERT_TRUE(Physics::Raycast({10, 5, 0.02f}, Vector3::down(), 10, Layers::AllLayers, hit));
    EXPECT_EQ(hit.rigidbody, rb);

    // A kinematic body moved by its transform pushes a dynamic one out of its way.
    Rigidbody* pusher = body("Pusher", {-5, 0, 20});
    pusher->isKinematic = true;
    box(pusher->gameObject());
    Rigidbody* crate = body("Target", {-3.5f, 0, 20});
    box(crate->gameObject());
    steps(1);
    // Twenty moves of 0.05 bring the pusher to x -4 and its front face to -3.5. A crate of half
    // width 0.5 must then be near -3, and the check at -3.2 leaves some slack.
    for (int i = 0; i < 20; ++i) {
        pusher->transform().setPosition(pusher->transform().position() + Vector3{0.05f, 0, 0});
        steps(1);
    }
    EXPECT_GT(crate->transform().position().x, -3.2f);
    EXPECT_TRUE(near(pusher->transform().position(), {-4, 0, 20}, 1e-4f));
}

TEST_F(RigidbodyTest, TheSameSceneRunsTheSameTwice) {
    auto run = [&]() {
        SetUp();
        useStep(0.02f);
        terrain("Ground", {-10, 0, -10}, {20, 2, 20}, {0, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f, 0});
        std::vector<Rigidbody*> crates;
        // Neighbours are 0.3 apart in x but 0.8 wide, and start a metre above one another, so they
        // fall onto each other and the result hangs on many contacts.
        for (int i = 0; i < 12; ++i) {
            Rigidbody* rb = body("Crate" + std::to_string(i), {0.3f * i - 2, 4.0f + i, 0.1f * i}, true);
            box(rb->gameObject(), {0.8f, 0.8f, 0.8f});
            crates.push_back(rb);
        }
        steps(150);
        // Positions are copied out because the bodies die with the world in TearDown.
        std::vector<Vector3> out;
        for (Rigidbody* rb : crates) out.push_back(rb->transform().position());
        TearDown();
        return out;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    // Compared exactly, without tolerance: the same scene must give identical floats.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "crate " << i;
    EXPECT_GT(first[0].y, -1.0f); // they landed rather than fell through
}
