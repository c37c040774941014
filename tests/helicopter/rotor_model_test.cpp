// The rotor formulas, each as a table of cases worked out by hand.
#include "helicopter/rotor/rotor_model.h"

#include <gtest/gtest.h>

namespace {

using namespace Rotavex::HelicopterSimulation;
using engine::Vector3;
namespace M = RotorModel;

const HelicopterSetup::VortexRingStatePerameters Vrs{-700, 30, 0.75f, 0.5f};

// Vertical speed in ft/min and horizontal speed in knots as a velocity in m/s.
Vector3 velocity(float feetPerMinute, float knots) {
    return {knots / M::knotsPerMetrePerSecond, feetPerMinute / M::feetPerMinutePerMetrePerSecond, 0};
}

TEST(RotorModel, VortexRingEfficiencyFollowsTheSinkRateAndVanishesWithForwardSpeed) {
    const struct {
        float fpm, knots, expected;
    } cases[] = {
        {0, 0, 1},
        {500, 0, 1}, // climbing or level: no loss
        {-699.9f, 0, 1},
        {-700.1f, 0, 0.5f},
        {-1050, 0, 0.4375f}, // just past it only k = 0.5 remains; half way to 2·vs
        {-1400, 0, 0.375f},
        {-2100, 0, 0.3125f}, // E2 at twice the onset, then toward E4
        {-2800, 0, 0.25f},
        {-5000, 0, 0.25f}, // E4 from four times the onset on
        {-1400, 15, 0.5625f},
        {-1400, 29.9f, 0.74875f}, // forward speed raises k
        {-1400, 30, 1},
        {-3000, 45, 1}, // from 30 knots on there is no loss
    };
    for (const auto& c : cases)
        EXPECT_NEAR(M::vortexRingEfficiency(velocity(c.fpm, c.knots), Vrs), c.expected, 2e-4f)
            << c.fpm << " ft/min at " << c.knots << " kt";
    // Exactly at the onset there is no loss yet (a sink of 1 m/s is 196.85 ft/min exactly).
    EXPECT_FLOAT_EQ(M::vortexRingEfficiency({0, -1, 0}, {-196.85f, 30, 0.75f, 0.5f}), 1.0f);
    EXPECT_NEAR(M::vortexRingEfficiency({0, -1.0001f, 0}, {-196.85f, 30, 0.75f, 0.5f}), 0.5f, 1e-3f);
    // Sideways counts as horizontal speed as much as forward.
    EXPECT_FLOAT_EQ(M::vortexRingEfficiency({0, -8, 15.5f}, Vrs), 1.0f);
}

TEST(RotorModel, DesiredLiftSpansTheLiftRangeWithTheCollective) {
    const struct {
        float engine, collective, efficiency, expected;
    } cases[] = {
        {100, -1, 1, 13000}, {100, 1, 1, 26500},        {100, 0, 1, 19750}, {50, 1, 1, 13250},
        {0, 1, 1, 0},        {100, 1, 0.375f, 9937.5f}, {100, 2, 1, 33250}, // beyond +1 it goes on
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(M::desiredLift(c.engine, c.collective, 13000, 26500, c.efficiency), c.expected);
}

TEST(RotorModel, TheCyclicMovesHalfTheLiftBetweenFourPointsAndTheSumStaysTheLift) {
    const struct {
        float cx, cy, right, left, front, back;
    } cases[] = {
        {0, 0, 2500, 2500, 2500, 2500}, {1, 0, 0, 5000, 2500, 2500},        {-1, 0, 5000, 0, 2500, 2500},
        {0, 1, 2500, 2500, 0, 5000},    {1.5f, 0, -1250, 6250, 2500, 2500}, // beyond 1 one force turns
                                                                            // negative
    };
    for (const auto& c : cases) {
        const M::LiftPoints p = M::liftPoints(20000, 50, c.cx, c.cy);
        EXPECT_FLOAT_EQ(p.right, c.right);
        EXPECT_FLOAT_EQ(p.left, c.left);
        EXPECT_FLOAT_EQ(p.front, c.front);
        EXPECT_FLOAT_EQ(p.back, c.back);
        EXPECT_FLOAT_EQ(p.centre, 10000);
        EXPECT_FLOAT_EQ(p.right + p.left + p.front + p.back + p.centre, 20000);
    }
    EXPECT_FLOAT_EQ(M::liftPoints(20000, 0, 1, 1).centre, 20000);
}

TEST(RotorModel, ReactionTorqueIsZeroAtMinimumLiftAndNegativeBelowIt) {
    const struct {
        float lift, expected;
    } cases[] = {{13000, 0}, {26500, 250}, {19750, 125}, {6250, -125}, {0, -240.74074f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(M::reactionTorque(c.lift, 13000, 26500, 250), c.expected);
}

TEST(RotorModel, GroundEffectDecaysWithHeightInRotorDiameters) {
    const HelicopterSetup::GroundEffectParameters ge{47.851547f, -4.2667f};
    const struct {
        float height, expected;
    } cases[] = {{0, 47.851547f}, {5.1f, 5.6675f}, {10.2f, 0.6713f}, {20.4f, 0.0094f}};
    for (const auto& c : cases) EXPECT_NEAR(M::groundEffectPercent(c.height, 10.2f, ge), c.expected, 1e-3f);
}

TEST(RotorModel, RotorSpeedDroopsWhileLiftBuildsAndOverspeedsWhileItFalls) {
    const struct {
        float desired, actual, engine, expected;
    } cases[] = {
        {20000, 20000, 100, 100}, // steady
        {20000, 0, 100, 80},      // all the lift still to come: the full 20 percent droop
        {20000, 10000, 100, 90},  // q = (d - L) / d
        {10000, 20000, 100, 110}, // falling: q = (d - L) / L
        {0, 20000, 100, 120},     // nothing desired: overspeed by the whole factor
        {0, 0, 100, 0},           // nothing either way: the target is 0 whatever the engine
        {20000, 10000, 50, 45},   // scaled by the engine speed
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(M::rotorSpeedTarget(c.desired, c.actual, c.engine, 0.2f), c.expected)
            << c.desired << " / " << c.actual;
}

} // namespace
