// Engine speed: the start-up ramp, the lag, stopping and running out of fuel; the tanks.
#include "helicopter_fixture.h"

#include <cmath>

namespace helicopter_test {
namespace {

class EngineFuelTest : public HelicopterTest {
protected:
    void SetUp() override {
        HelicopterTest::SetUp();
        GameObject* heli = root();
        engine_ = heli->addComponent<EngineController>();
        fuel_ = heli->addComponent<FuelController>();
    }
    void tanks(std::initializer_list<float> pounds) {
        for (float q : pounds) {
            HelicopterSetup::fuelTank t;
            t.fuelQuantity = q;
            t.fuelCapacity = 500;
            fuel_->fuelTanks.push_back(t);
        }
    }
    EngineController* engine_ = nullptr;
    FuelController* fuel_ = nullptr;
};

TEST_F(EngineFuelTest, AnEngineRunningAtLoadSpoolsUpThroughTheLag) {
    frames(1);
    EXPECT_TRUE(engine_->isEngineRunning());
    EXPECT_FLOAT_EQ(engine_->calculatedEngineSpeed, 100);
    seconds(3);
    // Lerp by 1 × 0.02 per step: 100 × (1 - 0.98^n) after n steps.
    EXPECT_NEAR(engine_->getEngineSpeed(), 100 * (1 - std::pow(0.98f, 151.0f)), 0.01f);
}

TEST_F(EngineFuelTest, TheStartRampTakesThirtySecondsAndTheSpeedLagsBehind) {
    engine_->engineRunningAtLoad = false;
    frames(1);
    EXPECT_FALSE(engine_->isEngineRunning());
    EXPECT_FLOAT_EQ(engine_->calculatedEngineSpeed, 0);
    engine_->startEngine();
    EXPECT_TRUE(engine_->engineIsStarting);
    seconds(15);
    EXPECT_NEAR(engine_->calculatedEngineSpeed, 50, 0.01f);
    // Following a ramp, a lag of 1 per second runs a second behind it.
    EXPECT_NEAR(engine_->actualEngineSpeed, 100.0f / 30 * 14, 0.1f);
    seconds(15);
    frames(1); // 1500 increments of 32-bit floats fall a hair short of 100
    EXPECT_FLOAT_EQ(engine_->calculatedEngineSpeed, 100);
    EXPECT_FALSE(engine_->engineIsStarting);
    EXPECT_NEAR(engine_->actualEngineSpeed, 100.0f / 30 * 29, 0.2f);
    seconds(5);
    EXPECT_NEAR(engine_->actualEngineSpeed, 100 - 100.0f / 30 * std::exp(-5.0f), 0.1f);
    engine_->startEngine(); // already running: nothing happens
    EXPECT_FALSE(engine_->engineIsStarting);
    EXPECT_FLOAT_EQ(engine_->calculatedEngineSpeed, 100);
}

TEST_F(EngineFuelTest, StoppingDuringTheRampEndsItAndTheSpeedDecays) {
    engine_->engineRunningAtLoad = false;
    frames(1);
    engine_->startEngine();
    seconds(10);
    const float before = engine_->actualEngineSpeed;
    engine_->stopEngine();
    EXPECT_FALSE(engine_->engineIsStarting);
    frames(1);
    EXPECT_FLOAT_EQ(engine_->calculatedEngineSpeed, 0);
    EXPECT_LT(engine_->actualEngineSpeed, before);
    engine_->setEngineRunning(true); // no ramp: the target jumps
    frames(1);
    EXPECT_FLOAT_EQ(engine_->calculatedEngineSpeed, 100);
}

TEST_F(EngineFuelTest, TanksBurnOneAtATimeAtTheBurnRateWhileTheEngineRuns) {
    tanks({0.001f, 300, 200});
    fuel_->burnRate = 3600; // a pound a second
    frames(1);              // starts, and the first step
    // The first tank held less than a step's burn: it empties to exactly 0, and the rest of
    // that step's burn is not taken from the next tank.
    EXPECT_FLOAT_EQ(fuel_->fuelTanks[0].fuelQuantity, 0);
    EXPECT_FLOAT_EQ(fuel_->fuelTanks[1].fuelQuantity, 300);
    frames(50);
    EXPECT_NEAR(fuel_->fuelTanks[1].fuelQuantity, 299, 1e-3f);
    EXPECT_FLOAT_EQ(fuel_->fuelTanks[2].fuelQuantity, 200);
    EXPECT_NEAR(fuel_->totalFuelRemaining(), 499, 1e-3f);
    EXPECT_FLOAT_EQ(fuel_->totalFuelCapacity(), 1500);
    engine_->stopEngine();
    frames(50);
    EXPECT_NEAR(fuel_->totalFuelRemaining(), 499, 1e-3f); // no burn while stopped
}

TEST_F(EngineFuelTest, TheDefaultRateIs429PoundsAnHourAndANegativeRateNeverAddsFuel) {
    tanks({100});
    frames(1);
    seconds(36); // 1801 steps of burn
    // 1801 subtractions from a 32-bit float near 100 round by up to a few millionths each.
    EXPECT_NEAR(fuel_->fuelTanks[0].fuelQuantity, 100 - 429.0f / 3600 * 36.02f, 0.01f);
    const float before = fuel_->fuelTanks[0].fuelQuantity;
    fuel_->burnRate = -1000;
    frames(10);
    EXPECT_FLOAT_EQ(fuel_->fuelTanks[0].fuelQuantity, before);
}

TEST_F(EngineFuelTest, RunningOutOfFuelStopsTheEngineAndKeepsTheRampAtOneIncrement) {
    tanks({0.0f});
    engine_->engineRunningAtLoad = false;
    frames(1);
    engine_->startEngine();
    frames(5);
    EXPECT_FALSE(engine_->engineRunning);
    EXPECT_TRUE(engine_->engineIsStarting); // exhaustion does not end a ramp...
    EXPECT_NEAR(engine_->calculatedEngineSpeed, 100.0f / 30 * Step, 1e-5f); // ...which restarts every step
}

TEST_F(EngineFuelTest, WithoutTanksTheEngineNeverRunsOut) {
    frames(1);
    seconds(5);
    EXPECT_FLOAT_EQ(fuel_->totalFuelRemaining(), 1000);
    EXPECT_FLOAT_EQ(fuel_->totalFuelCapacity(), 2000);
    EXPECT_TRUE(engine_->engineRunning);
}

} // namespace
} // namespace helicopter_test
