// Transforms in a hierarchy: world and local round trips, Euler read-back, look-at, point
// conversion with scale, rotating about own or world axes.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/near.h"

#include <cmath>

using namespace engine;

namespace {

using test_support::near;
::testing::AssertionResult near(Quaternion a, Quaternion b) {
    // Compares the angle between the two rather than their components, because q and -q describe
    // the same rotation.
    if (Quaternion::Angle(a, b) < 0.05f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Quaternion::Angle(a, b) << " degrees apart";
}

// Gives each test its own World, since the test framework builds a new fixture object every time.
// nested adds a parent and child pair to it, so most tests can check world values against a parent
// that is moved, turned or scaled.
class Transforms : public ::testing::Test {
protected:
    void SetUp() override { Log::setConsole(false); }
    // A parent at p, turned by euler, scaled by s, with a child at the origin of it.
    Transform& nested(Vector3 p, Vector3 euler, Vector3 s) {
        // Each call adds a new pair to the same world, so loops can call this once per case. The
        // returned reference is to an object of that world and must not outlive the fixture.
        GameObject* parent = world.createObject("Parent");
        parent->transform().setLocalPosition(p);
        parent->transform().setLocalEulerAngles(euler);
        parent->transform().setLocalScale(s);
        return world.createObject("Child", parent)->transform();
    }
    World world;
};

TEST_F(Transforms, WorldAndLocalRoundTripsUnderAParent) {
    struct Case {
        Vector3 parentPosition, parentEuler, parentScale, localPosition, localEuler;
    };
    // The parents differ in kind: an even scale, an uneven scale under a tilt, and a mirrored x
    // axis. Only position and rotation are compared, not the combined scale, which an uneven
    // parent would skew.
    const Case cases[] = {
        {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}, {1, 0, 0}, {0, 0, 0}},
        {{-4, 0, 7}, {30, -45, 10}, {1, 3, 0.5f}, {0.5f, -2, 4}, {10, 20, 30}},
        {{0, 0, 0}, {0, 0, 180}, {-1, 1, 1}, {3, 3, 3}, {0, 270, 0}},
    };
    for (const Case& c : cases) {
        Transform& child = nested(c.parentPosition, c.parentEuler, c.parentScale);
        Transform& parent = *child.parent();
        child.setLocalPosition(c.localPosition);
        child.setLocalEulerAngles(c.localEuler);
        EXPECT_TRUE(near(child.position(), parent.TransformPoint(c.localPosition)));
        EXPECT_TRUE(near(child.rotation(), parent.rotation() * Quaternion::Euler(c.localEuler)));
        // Writing the world pose back must undo the parent's position, turn and scale and arrive
        // at the same local values. From here to the end of the loop body this name hides the
        // fixture's World.
        const Vector3 world = child.position();
        const Quaternion turn = child.rotation();
        child.setPosition(world);
        child.setRotation(turn);
        EXPECT_TRUE(near(child.localPosition(), c.localPosition));
        EXPECT_TRUE(near(child.localRotation(), Quaternion::Euler(c.localEuler)));
        // Compares plain numbers, so the cases use angles that read back as they were set: from 0
        // up to 360, with a pitch below 90.
        EXPECT_TRUE(near(child.localEulerAngles(), c.localEuler, 1e-3f));
    }
    // One case worked by hand: (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2), then moved
    // by (1, 2, 3) to (1, 2, 1).
    Transform& first = nested({1, 2, 3}, {0, 90, 0}, {2, 2, 2});
    first.setLocalPosition({1, 0, 0});
    EXPECT_TRUE(near(first.position(), {1, 2, 1})); // +x turned right by 90 is -z, scaled by 2
}

TEST_F(Transforms, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 set, read;
    };
    // Angles are wrapped into one turn: -30 reads as 330 and 370 as 10. The parent is neutral, so
    // it adds nothing to the world angles.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, -45, -10}, {330, 315, 350}},
        {{0, 370, 0}, {0, 10, 0}},
        {{0, -90, 0}, {0, 270, 0}},
    };
    for (const Case& c : cases) {
        Transform& t = nested({0, 0, 0}, {0, 0, 0}, {1, 1, 1});
        t.setEulerAngles(c.set);
        EXPECT_TRUE(near(t.eulerAngles(), c.read, 1e-3f)) << c.set.x << " " << c.set.y << " " << c.set.z;
    }
}

TEST_F(Transforms, DirectionsFollowTheFrame) {
    Transform& t = world.createObject("T")->transform();
    t.setEulerAngles({0, 90, 0}); // heading east
    EXPECT_TRUE(near(t.forward(), Vector3::right()));
    t.setEulerAngles({30, 0, 0}); // nose down
    EXPECT_LT(t.forward().y, 0);
    t.setEulerAngles({0, 0, 30}); // right side up
    EXPECT_GT(t.right().y, 0);
    // Fixes the handedness of the axes: up crossed with forward must give right, not left, even
    // when rolled.
    EXPECT_TRUE(near(Vector3::Cross(t.up(), t.forward()), t.right()));
}

TEST_F(Transforms, LookAtAPointOrATransformWithWorldUp) {
    // With a parent rolled by 45 degrees, a LookAt that took the parent's up would leave the eye
    // tilted.
    Transform& eye = nested({0, 0, 0}, {0, 0, 45}, {1, 1, 1}); // the parent is rolled
    eye.setPosition({1, 1, 1});
    eye.LookAt(Vector3{11, 1, 1});
    EXPECT_TRUE(near(eye.forward(), Vector3::right()));
    EXPECT_TRUE(near(eye.up(), Vector3::up())); // world up, not the parent's
    EXPECT_NEAR(eye.eulerAngles().y, 90, 1e-3);
    Transform& target = world.createObject("Target")->transform();
    target.setPosition({1, 11, 11});
    eye.LookAt(target);
    EXPECT_TRUE(near(eye.forward(), Vector3{0, 1, 1}.normalized()));
    // From (1, 1, 1) to (1, 11, 11) the offset is (0, 10, 10), which is 45 degrees upwards. That
    // is a pitch of -45, read back as 315.
    EXPECT_NEAR(eye.eulerAngles().x, 315, 1e-2); // looking up is a negative pitch
    const Quaternion before = eye.rotation();
    // The offset is zero and cannot be normalized, so the rotation has to be left alone.
    eye.LookAt(eye.position()); // no direction: unchanged
    EXPECT_TRUE(near(eye.rotation(), before));
}

TEST_F(Transforms, PointsAndVectorsWithScale) {
    Transform& t = nested({5, 0, 0}, {0, 90, 0}, {2, 1, 1});
    t.setLocalPosition({1, 1, 0});
    t.setLocalScale({1, 3, 1});
    const Vector3 local{1, 2, 3};
    const Vector3 world = t.TransformPoint(local);
    EXPECT_TRUE(near(t.InverseTransformPoint(world), local));
    EXPECT_TRUE(near(t.InverseTransformVector(t.TransformVector(local)), local));
    EXPECT_TRUE(near(t.InverseTransformDirection(t.TransformDirection(local)), local));
    // Directions are turned but not scaled: (1, 2, 3) keeps its length of about 3.74, while
    // TransformVector would stretch it to 7.
    EXPECT_NEAR(t.TransformDirection(local).magnitude(), local.magnitude(), 1e-4); // no scale
    // The child is not turned against its parent, so the axes line up and the scales multiply: (2,
    // 1, 1) times (1, 3, 1).
    EXPECT_TRUE(near(t.lossyScale(), {2, 3, 1}));
    // Local (0, 1, 0) is 3 units up (the child's scale) from the child's origin.
    EXPECT_TRUE(near(t.TransformPoint({0, 1, 0}) - t.position(), {0, 3, 0}));
}

TEST_F(Transforms, RotateAboutOwnOrWorldAxes) {
    Transform& t = world.createObject("T")->transform();
    t.setEulerAngles({0, 90, 0}); // facing +x
    t.Rotate({30, 0, 0}, Space::Self);
    // s is 0.5 and c about 0.866, so pitching a +x heading down by 30 gives (0.866, -0.5, 0).
    const float s = std::sin(30 * Mathf::Deg2Rad), c = std::cos(30 * Mathf::Deg2Rad);
    EXPECT_TRUE(near(t.forward(), {c, -s, 0})); // pitched about its own right axis
    // Sets the start pose again, because Rotate adds to the current rotation.
    t.setEulerAngles({0, 90, 0});
    t.Rotate({30, 0, 0}, Space::World); // about world x: forward along x does not move
    EXPECT_TRUE(near(t.forward(), {1, 0, 0}));
    EXPECT_TRUE(near(t.up(), {0, c, s}));
    t.setEulerAngles({0, 90, 0});
    t.Rotate(Vector3::right(), 30, Space::Self);
    EXPECT_TRUE(near(t.forward(), {c, -s, 0}));
    t.setPosition({1, 0, 0});
    // The point goes round the origin: a quarter turn about up takes +x to -z, so (1, 0, 0) ends
    // at (0, 0, -1).
    t.RotateAround({0, 0, 0}, Vector3::up(), 90);
    EXPECT_TRUE(near(t.position(), {0, 0, -1}));
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseUnlessAskedNot) {
    Transform& t = world.createObject("T")->transform();
    t.setPosition({1, 2, 3});
    t.setEulerAngles({0, 45, 0});
    Transform& p = world.createObject("P")->transform();
    p.setPosition({10, 0, 0});
    p.setEulerAngles({0, 90, 0});
    p.setLocalScale({2, 2, 2});
    // Keeping the world pose means working out new local values. The offset from P is (-9, 2, 3);
    // undoing the turn of 90 and the scale of 2 gives (-1.5, 1, -4.5), with a local scale of 0.5.
    t.setParent(&p);
    EXPECT_TRUE(near(t.position(), {1, 2, 3}));
    EXPECT_TRUE(near(t.rotation(), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(near(t.lossyScale(), {1, 1, 1}));
    const Vector3 local = t.localPosition();
    // With false the local values are kept instead, so once there is no parent the old local
    // position becomes the world position and the object moves.
    t.setParent(nullptr, false);
    EXPECT_TRUE(near(t.position(), local));
}

} // namespace
