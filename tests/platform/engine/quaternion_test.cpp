/*
 * Pins the rotation conventions of the engine's quaternion: the signs and order of Euler angles,
 * right-to-left composition, and the behaviour of the look, inverse, interpolation and from-to
 * functions. Most checks rotate known vectors and compare where they land, since different angles
 * or components can describe the same rotation. The sign and order tests come first, and the later
 * ones build their expected values with Euler and AngleAxis, so a failure there can bring down
 * many others.
 */
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "vector_expect.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Two rotations match when they move the three basis vectors alike.
::testing::AssertionResult sameRotation(Quaternion a, Quaternion b, float tolerance = 1e-4f) {
    // A rotation is fixed by where it sends the basis. Comparing moved vectors also treats q and
    // -q as equal, which they are as rotations, whereas comparing components would not.
    const Vector3 axes[] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (Vector3 v : axes) {
        float d = Vector3::Distance(a * v, b * v);
        if (d > tolerance) return ::testing::AssertionFailure() << "basis vector off by " << d;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(Quaternion, EulerSignConventions) {
    struct Case {
        Vector3 euler, input, expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()}, // positive y turns the nose right
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},  // positive x pitches the nose down
        {{0, 0, 90}, Vector3::right(), Vector3::up()},      // positive z raises the right side
        {{0, -90, 0}, Vector3::forward(), Vector3::left()}, {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{0, 180, 0}, Vector3::right(), Vector3::left()},
    };
    for (const Case& c : cases) expectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
}

TEST(Quaternion, EulerAppliesZThenXThenYAboutWorldAxes) {
    const float angles[][3] = {{30, 40, 50}, {-70, 200, 10}, {90, 45, 30}, {10, -20, 170}};
    for (const auto& a : angles) {
        // In a product the rightmost factor acts first, so z is applied, then x, then y. The array
        // holds the angles as x, y, z, which is why the indices run 1, 0, 2.
        Quaternion composed = Quaternion::AngleAxis(a[1], Vector3::up()) *
                              Quaternion::AngleAxis(a[0], Vector3::right()) *
                              Quaternion::AngleAxis(a[2], Vector3::forward());
        EXPECT_TRUE(sameRotation(Quaternion::Euler(a[0], a[1], a[2]), composed, 1e-5f));
    }
    // Nose pitched down 90 then turned right 90: it points straight down, its right side east.
    Quaternion q = Quaternion::Euler(90, 90, 0);
    expectNear(q * Vector3::forward(), Vector3::down());
    // The pitch carries up to forward, and the turn then carries forward to right. With the two in
    // the other order up would end at forward.
    expectNear(q * Vector3::up(), Vector3::right());
}

TEST(Quaternion, EulerAnglesRoundTripOverGridIncludingGimbalLock) {
    // The values crowd around 90 and -90, where the y and z turns share an axis and the angles
    // become ill-conditioned. Those beyond 90 cannot be read back as they were written.
    const float xs[] = {-90, -89.9f, -60, -30, 0, 15, 45, 89.5f, 89.99f, 90, 120, 180, 270};
    const float ys[] = {-180, -135, -30, 0, 60, 90, 179, 359};
    const float zs[] = {-170, -45, 0, 30, 90, 180, 300};
    for (float x : xs) {
        for (float y : ys) {
            for (float z : zs) {
                Quaternion q = Quaternion::Euler(x, y, z);
                Vector3 e = q.eulerAngles();
                for (float angle : {e.x, e.y, e.z}) {
                    EXPECT_GE(angle, 0.0f);
                    EXPECT_LT(angle, 360.0f);
                }
                // Pitch is reported only in the lower or upper quarter. An input of 120, 0, 0
                // therefore reads back as an equivalent triple such as 60, 180, 180, and so the
                // next check compares rotations and not angles.
                EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e.x;
                EXPECT_TRUE(sameRotation(Quaternion::Euler(e), q)) << x << ", " << y << ", " << z;
            }
        }
    }
}

TEST(Quaternion, EulerAnglesReadBackPlainValues) {
    // These triples already lie in the ranges eulerAngles reports, with x away from the lock, so
    // they must come back number for number.
    const Vector3 cases[] = {{10, 20, 30}, {350, 340, 330}, {0, 0, 0}, {80, 270, 5}};
    for (Vector3 c : cases) expectNear(Quaternion::Euler(c).eulerAngles(), c, 1e-3f);
    expectNear(Quaternion::Euler(-30, -20, -10).eulerAngles(), {330, 340, 350}, 1e-3f);
    // At the lock the turn about the vertical goes into y.
    Vector3 locked = Quaternion::Euler(90, 20, 30).eulerAngles();
    EXPECT_NEAR(locked.x, 90.0f, 1e-3f);
    // With the nose straight down, a z turn of 30 equals a turn of -30 about the vertical. It is
    // folded into y, which becomes 20 - 30 = -10, or 350, and z is left at 0.
    EXPECT_NEAR(locked.z, 0.0f, 1e-3f);
    expectNear(Quaternion::identity().eulerAngles(), Vector3::zero(), 0.0f + 1e-6f);
}

TEST(Quaternion, LookRotationAimsForwardAndKeepsUp) {
    // None of the slanted directions has unit length, so LookRotation has to normalise. The last
    // is almost straight down, where the default up is nearly parallel to forward.
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, -2, 0.5f}, {0, -1, 0.01f}};
    for (Vector3 d : directions) {
        Quaternion q = Quaternion::LookRotation(d);
        expectNear(q * Vector3::forward(), d.normalized());
        // The right side stays level, and up stays above the horizon.
        EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f);
        EXPECT_GE((q * Vector3::up()).y, 0.0f);
    }
    EXPECT_TRUE(sameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    // Forward stays put and the right vector serves as up, so the result is a pure roll. Positive
    // z raises the right side, so bringing up over to the right takes -90.
    EXPECT_TRUE(sameRotation(Quaternion::LookRotation(Vector3::forward(), Vector3::right()),
                             Quaternion::Euler(0, 0, -90)));
    // Degenerate input: zero forward, and up parallel to forward, still give a sound rotation.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Up parallel to forward leaves the roll undetermined, so only the aim is checked.
    expectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(Quaternion, InverseUndoesRotation) {
    Quaternion q = Quaternion::Euler(25, -140, 70);
    Vector3 v{1, 2, 3};
    expectNear(Quaternion::Inverse(q) * (q * v), v, 1e-5f);
    EXPECT_TRUE(sameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    // Non-unit input: the inverse undoes the quaternion itself, not just its direction.
    Quaternion scaled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    // Doubling the components makes the squared length 4. The conjugate alone would give w = 4
    // here; dividing by the squared length brings it back to 1.
    Quaternion product = Quaternion::Inverse(scaled) * scaled;
    EXPECT_NEAR(product.w, 1.0f, 1e-6f);
    expectNear({product.x, product.y, product.z}, Vector3::zero(), 1e-6f);
}

TEST(Quaternion, AngleAxisComposesRightToLeft) {
    Quaternion yaw = Quaternion::AngleAxis(90, Vector3::up());
    Quaternion pitch = Quaternion::AngleAxis(90, Vector3::right());
    // pitch first (nose down), then yaw: still pointing down.
    expectNear((yaw * pitch) * Vector3::forward(), Vector3::down());
    // yaw first (nose right), then pitch about world right: nose stays right.
    expectNear((pitch * yaw) * Vector3::forward(), Vector3::right());
    // Same axis adds angles; axis length does not matter.
    EXPECT_TRUE(
        sameRotation(Quaternion::AngleAxis(30, {0, 5, 0}) * Quaternion::AngleAxis(60, Vector3::up()), yaw));
    // A zero axis gives no direction to turn about, so the result is no rotation, whatever the
    // angle.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());

    float angle = 0;
    Vector3 axis;
    // Both results come back through reference arguments, and the axis returns at unit length
    // although it went in with length 2.
    Quaternion::AngleAxis(70, {0, 0, -2}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    expectNear(axis, Vector3::back());
}

TEST(Quaternion, AngleAndEquality) {
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 70, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Quaternion::Angle(a, a), 0.0f);
    // Equality is approximate: 0.01 degrees apart still compares equal, 1 degree does not. Do not
    // use it to detect very small movements.
    EXPECT_TRUE(a == Quaternion::Euler(0, 10.01f, 0));
    EXPECT_TRUE(a != Quaternion::Euler(0, 11, 0));
}

TEST(Quaternion, InterpolationStaysOnShortArc) {
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 350, 0);
    // The yaws 10 and 350 are 20 degrees apart, but their quaternions have a negative dot product.
    // Without flipping one of them, the blend would go the long way round and its midpoint would
    // face 180 instead of 0.
    EXPECT_TRUE(sameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::identity()));
    EXPECT_TRUE(sameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::identity()));
    EXPECT_TRUE(sameRotation(Quaternion::Slerp(a, b, 3.0f), b));
    Quaternion c = Quaternion::Euler(0, 100, 0);
    // A quarter of the 90 degrees from 10 to 100 is 22.5, which gives 32.5.
    EXPECT_TRUE(sameRotation(Quaternion::Slerp(a, c, 0.25f), Quaternion::Euler(0, 32.5f, 0)));
    EXPECT_TRUE(sameRotation(Quaternion::RotateTowards(a, c, 30), Quaternion::Euler(0, 40, 0)));
    // A step larger than the remaining angle stops at the target.
    EXPECT_TRUE(sameRotation(Quaternion::RotateTowards(a, c, 500), c));
}

TEST(Quaternion, FromToRotationHandlesOppositeVectors) {
    // Opposite vectors have a zero cross product, so an axis has to be chosen some other way. Two
    // such pairs lie along different axes, because one fixed fallback axis could be parallel to
    // one of them. The last pair needs no turn at all.
    const Vector3 pairs[][2] = {{{0, 0, 1}, {1, 0, 0}},
                                {{1, 2, 3}, {-2, 0, 1}},
                                {{0, 0, 1}, {0, 0, -1}},
                                {{1, 0, 0}, {-1, 0, 0}},
                                {{0, 3, 0}, {0, 3, 0}}};
    for (const auto& p : pairs) {
        Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
        expectNear(q * p[0].normalized(), p[1].normalized());
    }
}
