#include "helicopter/pilot/pilot_input.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Rotavex::HelicopterSimulation;

constexpr float Step = 0.02f;

// Steps the input for `seconds` with the devices held as given.
void hold(PilotInput& input, const PilotDevices& d, float seconds, const PilotInputSettings& s = {}) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / Step)); ++i) input.step(d, s, Step);
}

TEST(StickCurve, DeadZoneThenExpoKeepingTheSign) {
    struct Case {
        float in, deadZone, expo, out;
    } cases[] = {
        {0.04f, 0.05f, 0.3f, 0},    // inside the dead zone
        {0.05f, 0.05f, 0.3f, 0},    // on its edge
        {1, 0.05f, 0.3f, 1},        // full travel stays full
        {-1, 0.05f, 0.3f, -1},      //
        {0.525f, 0.05f, 0, 0.5f},   // linear: the rest stretched back to full
        {0.5f, 0, 1, 0.125f},       // cubic
        {0.5f, 0, 0.3f, 0.3875f},   // 0.7 × 0.5 + 0.3 × 0.125
        {-0.5f, 0, 0.3f, -0.3875f}, //
        {2, 0.05f, 0.3f, 1},        // a device reading past full
        {NAN, 0.05f, 0.3f, 0},      // and one reading nonsense
        {0.5f, 5, 0.3f, 0},         // a dead zone past sense is held below full travel
    };
    for (const Case& c : cases)
        EXPECT_NEAR(stickCurve(c.in, c.deadZone, c.expo), c.out, 1e-5f)
            << c.in << " " << c.deadZone << " " << c.expo;
}

TEST(PilotInput, AKeyRampsTowardFullAndBackToTheTrim) {
    PilotInput input;
    PilotDevices d;
    d.keys.cyclicY = 1;
    hold(input, d, 0.3f);
    EXPECT_NEAR(input.command().cyclicY, 1 - std::exp(-1.0f), 0.01f); // one time constant
    hold(input, d, 2);
    EXPECT_NEAR(input.command().cyclicY, 1, 0.001f);
    d.keys.cyclicY = 0;
    hold(input, d, 2);
    EXPECT_NEAR(input.command().cyclicY, 0, 0.002f);

    // Trim keys move the rest point; a key still ramps to full from it.
    PilotDevices trim;
    trim.trimX = 1;
    hold(input, trim, 1);
    EXPECT_NEAR(input.trimX(), 0.2f, 1e-4f);
    hold(input, PilotDevices{}, 2);
    EXPECT_NEAR(input.command().cyclicX, 0.2f, 0.001f);
    PilotDevices left;
    left.keys.cyclicX = -1;
    hold(input, left, 3);
    EXPECT_NEAR(input.command().cyclicX, -1, 0.001f);
}

TEST(PilotInput, TrimToCurrentMakesWhatIsHeldTheRestPoint) {
    PilotInput input;
    PilotDevices d;
    d.keys.pedals = 1;
    hold(input, d, 0.3f); // part way up the ramp
    const float held = input.command().pedals;
    d.trimToCurrent = true;
    input.step(d, {}, Step);
    EXPECT_NEAR(input.trimPedals(), input.command().pedals, 1e-6f);
    EXPECT_GT(input.trimPedals(), held);
    const float trimmed = input.trimPedals();
    hold(input, PilotDevices{}, 3);
    EXPECT_NEAR(input.command().pedals, trimmed, 1e-4f);
}

TEST(PilotInput, TheCollectiveIsALeverThatStaysWhereItIsLeft) {
    PilotInput input;
    input.reset(-1);
    PilotDevices up;
    up.keys.collective = 1;
    hold(input, up, 2);
    // The key's ramp, then 0.5 a second: about 2 − 0.3 seconds of travel.
    EXPECT_NEAR(input.command().collective, -1 + 0.5f * (2 - 0.3f), 0.02f);
    const float left = input.command().collective;
    EXPECT_GT(input.collectiveDemand(), 0.99f);
    hold(input, PilotDevices{}, 3);
    EXPECT_NEAR(input.command().collective, left + 0.5f * 0.3f, 0.01f); // the ramp's tail, then still
    EXPECT_NEAR(input.collectiveDemand(), 0, 0.001f);
    hold(input, up, 10);
    EXPECT_FLOAT_EQ(input.command().collective, 1); // the top stop
    // A stick out of its dead zone is the lever, as it reads.
    PilotDevices stick;
    stick.sticks.collective = -1;
    hold(input, stick, Step);
    EXPECT_FLOAT_EQ(input.command().collective, -1);
    hold(input, stick, 2);
    EXPECT_NEAR(input.collectiveDemand(), -1, 0.002f);
}

TEST(PilotInput, SticksMapStraightAboutTheTrimAndCountAsMovedOnlyOutOfTheDeadZone) {
    PilotInput input;
    PilotDevices d;
    d.sticks.cyclicX = 0.03f; // resting, with a little wear
    EXPECT_FALSE(input.step(d, {}, Step));
    EXPECT_FLOAT_EQ(input.command().cyclicX, 0);
    d.sticks.cyclicX = 1;
    EXPECT_TRUE(input.step(d, {}, Step));
    EXPECT_FLOAT_EQ(input.command().cyclicX, 1); // at once: no ramp
    d.sticks.cyclicX = -0.525f;
    input.step(d, {0.3f, 0.5f, 0.2f, 0.05f, 0}, Step);
    EXPECT_NEAR(input.command().cyclicX, -0.5f, 1e-5f);
    PilotDevices trim;
    trim.trimY = -1;
    EXPECT_TRUE(input.step(trim, {}, Step));
}

} // namespace
