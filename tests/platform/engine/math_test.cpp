/*
 * Pins the exact behaviour of the engine's scalar, vector, colour and rectangle maths, mainly at
 * the edges: equal bounds, ties, NaN, zero-length input and shared borders. Each test feeds
 * literal inputs to static functions or small value types and compares the results with worked-out
 * numbers, so no state passes between tests. Exact comparison is used where a result must be
 * reproduced exactly, and a tolerance where rounding is expected.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "vector_expect.h"

using engine::Color;
using engine::Color32;
using engine::Mathf;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

} // namespace

TEST(Mathf, ApproximatelyUsesRelativeToleranceWithTinyFloor) {
    struct Case {
        float a, b;
        bool equal;
    };
    // The rows bracket the relative tolerance: a difference of 5e-7 of the value still counts as
    // equal, one of 1e-5 does not. The floor for comparing with zero must lie below 1e-40.
    const Case cases[] = {
        {0.0f, 0.0f, true},
        {0.0f, -0.0f, true},
        {0.0f, 1e-40f, false},  // a denormal well above the floor is not zero
        {0.0f, FLT_MIN, false}, // nor is the smallest normal float
        {0.0f, 1e-6f, false},
        {1.0f, 1.0f + 1e-7f, true},
        {1.0f, 1.00001f, false},
        {1e-30f, 1.0000001e-30f, true}, // relative, so tiny magnitudes still compare sensibly
        {1e-30f, 1.1e-30f, false},
        {1e20f, 1.0000005e20f, true},
        {-1.0f, 1.0f, false},
    };
    // Both argument orders are tried, because a tolerance scaled by only one operand would make
    // the result depend on the order.
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.equal) << c.b << " vs " << c.a;
    }
}

TEST(Mathf, DeltaAngleLiesInHalfOpenRange) {
    struct Case {
        float current, target, expected;
    };
    // The result lies in (-180, 180], so a half turn is +180 whichever way it is asked: 0 to -180
    // gives 180, and 0 to 181 gives -179. The last row is a trap for wrapping by adding 360, since
    // -1e-6 + 360 rounds to 360 in float and must still come out near 0.
    const Case cases[] = {
        {0, 180, 180}, {0, -180, 180}, {180, 0, 180}, {0, 181, -179}, {0, 179, 179},   {10, 350, -20},
        {350, 10, 20}, {0, 540, 180},  {720, 0, 0},   {0, 360, 0},    {-190, 190, 20}, {0, -1e-6f, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;

    // Both steps are exact in binary, so the sweep builds up no rounding error and does land on
    // the open end: c = -72.5 and t = -252.5 differ by exactly -180, which must be reported as
    // 180.
    for (float c = -725.0f; c <= 725.0f; c += 36.25f) {
        for (float t = -725.0f; t <= 725.0f; t += 17.5f) {
            float d = Mathf::DeltaAngle(c, t);
            EXPECT_GT(d, -180.0f) << c << " -> " << t;
            EXPECT_LE(d, 180.0f) << c << " -> " << t;
        }
    }
}

// Mod takes its sign from the dividend, as fmod does, while Repeat always lands in the positive
// period here: -1 becomes 359. PingPong with length 2 runs up and back over a period of 4, so 3
// folds to 4 - 3 = 1, and -1 wraps to 3 first and folds to 1 as well.
TEST(Mathf, ModKeepsSignOfDividendAndRepeatWraps) {
    EXPECT_FLOAT_EQ(Mathf::Mod(-7.0f, 3.0f), -1.0f);
    EXPECT_FLOAT_EQ(Mathf::Mod(7.0f, -3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Mod(-7.0f, -3.0f), -1.0f);
    EXPECT_FLOAT_EQ(Mathf::Mod(5.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(725.0f, 360.0f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 2.0f), 1.0f);
}

TEST(Mathf, LerpClampsFactor) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 0.0f, 0.25f), 7.5f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 12.0f), 1.0f);
    // Equal ends leave no span to divide by, so the result is defined as 0 even though 7 lies
    // beyond both.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
}

// The angle is start plus factor times DeltaAngle, and it is not wrapped afterwards. From 350 to
// 10 the delta is +20, so halfway is 360, not 0; callers that need a normalised angle must wrap it
// themselves.
TEST(Mathf, LerpAngleTakesShortWayAcrossZero) {
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0.0f, 270.0f, 1.0f), -90.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 3.0f), 370.0f); // factor clamped
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // Once the step covers the remaining 20 degrees, the target comes back as given, so this is 10
    // and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

// With the bounds swapped the order of the tests decides the result. 5 is below the low bound 10,
// so 10 is returned before the high bound 0 is looked at; testing the high bound first would give
// 0.
TEST(Mathf, ClampTestsLowBoundFirst) {
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 10.0f, 0.0f), 10.0f);
    EXPECT_EQ(Mathf::Clamp(5, 10, 0), 10);
    EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp(4, 0, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

TEST(Mathf, IntegerTextTruncatesTowardZero) {
    struct Case {
        float value;
        const char* text;
    };
    // Truncation must not leave a stray minus sign, so -0.5 and -0.0 both print as 0. 1e10 fits a
    // float exactly but not an int, which rules out a plain cast to int.
    const Case cases[] = {
        {3.7f, "3"},
        {-3.7f, "-3"},
        {-0.5f, "0"},
        {-0.0f, "0"},
        {0.0f, "0"},
        {-12.0f, "-12"},
        {123456.0f, "123456"},
        {1e10f, "10000000000"}, // beyond int range, still exact
        {kNaN, "NaN"},
        {Mathf::Infinity, "Infinity"},
        {Mathf::NegativeInfinity, "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::IntegerText(c.value), c.text) << c.value;
}

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values outside the int range
// saturate and NaN becomes 0, because casting them directly is undefined behaviour in C++.
TEST(Mathf, IntegerConversionsRoundAndSaturate) {
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::RoundToInt(2.6f), 3);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::RoundToInt(kNaN), 0);
    EXPECT_EQ(Mathf::FloorToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::CeilToInt(-1e20f), INT_MIN);
}

TEST(Mathf, SmoothDampSettlesWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    // 300 steps of 1/60 make 5 seconds, many times the 0.3 smoothing time, so the value must have
    // settled. Every step is also checked for moving backwards or past the target.
    for (int i = 0; i < 300; ++i) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);

    // No time passed: nothing moves and nothing divides by zero.
    velocity = 3.0f;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(1.0f, 10.0f, velocity, 0.3f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(velocity, 3.0f);

    // The speed limit bounds a single step.
    velocity = 0.0f;
    // A limit of 5 units per second over 0.1 seconds allows at most 0.5 units, although the target
    // is 1000 away.
    float step = Mathf::SmoothDamp(0.0f, 1000.0f, velocity, 0.1f, 0.1f, 5.0f);
    EXPECT_LE(step, 0.5f + 1e-4f);
}

TEST(Mathf, SignAndMoveTowards) {
    // Zero counts as positive here, so Sign never yields 0 for it.
    EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
}

// Vectors too short to have a reliable direction become zero instead of being scaled up to unit
// length. The check covers both the copying normalized() and Normalize(), which changes the vector
// in place.
TEST(Vector3, NormalizeLeavesTinyVectorsZero) {
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    EXPECT_EQ((Vector3{1e-6f, 0.0f, 0.0f}).normalized(), Vector3::zero());
    expectNear(Vector3{3.0f, 0.0f, 4.0f}.normalized(), {0.6f, 0.0f, 0.8f});
    Vector3 v{0.0f, 2.0f, 0.0f};
    v.Normalize();
    EXPECT_EQ(v, Vector3::up());
    EXPECT_EQ((Vector2{1e-6f, 0.0f}).normalized(), Vector2::zero());
}

// Fixes the handedness of the frame: up cross forward is right, so a positive turn about up goes
// from forward to right. An angle measured against a zero vector is 0 rather than NaN.
TEST(Vector3, CrossAndAnglesFollowWorldFrame) {
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
}

TEST(Vector3, ProjectionsAndReflection) {
    Vector3 v{1.0f, 2.0f, 3.0f};
    // The length of the axis must cancel out: the dot product 10 over the squared length 25 gives
    // 0.4, and 0.4 times 5 is 2.
    expectNear(Vector3::Project(v, {0.0f, 5.0f, 0.0f}), {0.0f, 2.0f, 0.0f});
    expectNear(Vector3::ProjectOnPlane(v, Vector3::up()), {1.0f, 0.0f, 3.0f});
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    expectNear(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::up()), {1.0f, 1.0f, 0.0f});
    expectNear(Vector3::ClampMagnitude({0.0f, 0.0f, 10.0f}, 2.0f), {0.0f, 0.0f, 2.0f});
    expectNear(Vector3::ClampMagnitude({0.0f, 0.0f, 1.0f}, 2.0f), {0.0f, 0.0f, 1.0f});
    expectNear(Vector3::MoveTowards(Vector3::zero(), {10.0f, 0.0f, 0.0f}, 4.0f), {4.0f, 0.0f, 0.0f});
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), {1.0f, 0.0f, 0.0f}, 4.0f), (Vector3{1.0f, 0.0f, 0.0f}));
    expectNear(Vector3::Lerp(Vector3::zero(), Vector3::one(), 2.0f), Vector3::one());
    expectNear(Vector3::Scale({1.0f, 2.0f, 3.0f}, {2.0f, 0.5f, -1.0f}), {2.0f, 1.0f, -3.0f});
}

TEST(Color, Color32ConversionRoundsAndClamps) {
    // Channels are scaled by 255 and rounded, not truncated: 0.5 gives 127.5 and so 128, while
    // 0.998 gives 254.49 and so 254.
    EXPECT_EQ(Color32::FromColor({0.5f, 0.0f, 1.0f, 1.0f}), (Color32{128, 0, 255, 255}));
    EXPECT_EQ(Color32::FromColor({0.2f, 0.998f, 0.001f, 0.5f}), (Color32{51, 254, 0, 128}));
    EXPECT_EQ(Color32::FromColor({-1.0f, 2.0f, kNaN, 1.0f}), (Color32{0, 255, 0, 255}));
    Color back = Color32{255, 0, 51, 255}.ToColor();
    EXPECT_FLOAT_EQ(back.r, 1.0f);
    EXPECT_FLOAT_EQ(back.b, 0.2f);
    // Every byte must survive the trip to float and back, which truncation could break whenever
    // the float lands just under the whole number.
    for (int i = 0; i < 256; ++i) {
        auto byte = static_cast<std::uint8_t>(i);
        EXPECT_EQ(Color32::FromColor(Color32{byte, byte, byte, byte}.ToColor()).r, byte);
    }
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 4.0f), Color::white());
}

// The lower edges belong to the rectangle and the upper ones do not, so a point on the border
// between two adjacent rectangles belongs to just one of them. The four numbers are x, y, width
// and height, hence xMax = 10 + 30.
TEST(Rect, ContainsIsHalfOpenAndTouchingRectsDoNotOverlap) {
    Rect r{10.0f, 20.0f, 30.0f, 40.0f};
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_EQ(r.center(), (Vector2{25.0f, 40.0f}));
    EXPECT_TRUE(r.Contains({10.0f, 20.0f}));
    EXPECT_FALSE(r.Contains({40.0f, 30.0f}));
    EXPECT_FALSE(r.Contains({20.0f, 60.0f}));
    EXPECT_TRUE(r.Overlaps({39.0f, 59.0f, 5.0f, 5.0f}));
    EXPECT_FALSE(r.Overlaps({40.0f, 20.0f, 5.0f, 5.0f}));
    EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 4.0f, 6.0f), (Rect{1.0f, 2.0f, 3.0f, 4.0f}));
}
