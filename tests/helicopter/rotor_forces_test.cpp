// The flight model's forces and torques on the rigid body, read as the body collects them
// before a step, and what they do to the body after a few steps.
#include "helicopter/rotor/rotor_model.h"
#include "helicopter/rotor/rotor_rotator.h"
#include "helicopter_fixture.h"

#include <cmath>

namespace helicopter_test {
namespace {

class RotorForcesTest : public HelicopterTest {
protected:
    void build(bool withHub, bool withTail, Vector3 at = {0, 100, 0}) {
        heli_ = root(at);
        controls_ = heli_->addComponent<FlightControlsPositionController>();
        engine_ = heli_->addComponent<EngineController>();
        flight_ = heli_->addComponent<FlightControlsPhysicsController>();
        if (withHub) {
            GameObject* hub = object("Hub", at + Vector3{0, 2, 0}, heli_);
            flight_->mainRotorTransform = &hub->transform();
        }
        if (withTail) {
            GameObject* tail = object("Tail", at + Vector3{0, 0, -8}, heli_);
            flight_->tailRotorTransform = &tail->transform();
        }
        frames(1);
        engine_->actualEngineSpeed = 100;
        engine_->setEnabled(false);   // the engine stays at full speed
        controls_->setEnabled(false); // the controls stay where a test puts them
        flight_->setEnabled(false);   // the test calls the steps itself
        frames(1);
        // Back to rest, level, with no lift: what the first frames did is undone.
        flight_->actualLift = flight_->desiredLift = flight_->actualRotorSpeed = 0;
        rb_->setVelocity({});
        rb_->setAngularVelocity({});
        heli_->transform().setPositionAndRotation(at, Quaternion::identity());
        pending() = {};
    }
    Rigidbody::Pending& pending() { return rb_->pending(); }
    // The torque in the body's own axes.
    Vector3 bodyTorque() { return Quaternion::Inverse(rb_->rotation()) * pending().torque; }

    GameObject* heli_ = nullptr;
    FlightControlsPositionController* controls_ = nullptr;
    EngineController* engine_ = nullptr;
    FlightControlsPhysicsController* flight_ = nullptr;
};

TEST_F(RotorForcesTest, TheFiveLiftsAddUpToTheLiftAlongTheHubsUp) {
    build(true, false);
    flight_->mainRotorTransform->setLocalEulerAngles({10, 0, 0}); // the mast tilted forward
    controls_->collectivePosition = 1;
    controls_->cyclicXPosition = 0.7f;
    controls_->cyclicYPosition = -1.3f; // beyond -1: one force of the pair pulls down
    flight_->actualLift = 20000;
    flight_->collectiveDamping = 0; // the lift holds
    flight_->processMainRotorForces(1);
    EXPECT_FLOAT_EQ(flight_->desiredLift, 26500);
    EXPECT_FLOAT_EQ(flight_->actualLift, 20000);
    EXPECT_TRUE(near(pending().force, flight_->mainRotorTransform->up() * 20000, 0.05f));
}

TEST_F(RotorForcesTest, WithoutAHubTheLiftsActAroundTheCentreOfMass) {
    build(false, false);
    rb_->setCenterOfMass({0, -1, 0.5f}); // off the root's origin
    flight_->rotorTorqueSimulated = false;
    flight_->collectiveDamping = 0;
    flight_->actualLift = 20000;
    flight_->processMainRotorForces(1);
    EXPECT_TRUE(near(pending().force, {0, 20000, 0}, 0.05f));
    EXPECT_TRUE(near(pending().torque, {}, 0.05f)); // centred cyclic: no moment about the centre
    controls_->cyclicXPosition = 0.5f;              // right 1250 N, left 3750 N, D/4 out
    pending() = {};
    flight_->processMainRotorForces(1);
    EXPECT_TRUE(near(bodyTorque(), {0, 0, -2500 * 10.2f / 4}, 0.5f)); // right side down
}

TEST_F(RotorForcesTest, TheLiftLagsTheCollectiveAndTheEngineAtZeroWantsNone) {
    build(false, false);
    controls_->collectivePosition = 0;
    flight_->processMainRotorForces(1);
    EXPECT_FLOAT_EQ(flight_->desiredLift, 19750);
    EXPECT_FLOAT_EQ(flight_->actualLift, 19750 * Step); // Lerp by collectiveDamping × dt
    engine_->actualEngineSpeed = 0;
    flight_->actualLift = 10000;
    flight_->processMainRotorForces(1);
    EXPECT_FLOAT_EQ(flight_->desiredLift, 0);
    EXPECT_FLOAT_EQ(flight_->actualLift, 10000 * (1 - Step));
    controls_->pedalsPosition = 1;
    pending() = {};
    flight_->processPedalsForces(); // no engine, no tail force
    EXPECT_TRUE(near(bodyTorque(), {}, 1e-3f));
}

TEST_F(RotorForcesTest, TheReactionTorqueTurnsTheNoseRightAboveMinimumLiftAndLeftBelowIt) {
    build(false, false);
    flight_->collectiveDamping = 0;
    const struct { float lift, torque; } cases[] = {{26500, 250}, {13000, 0}, {6250, -125}};
    for (const auto& c : cases) {
        flight_->actualLift = c.lift;
        pending() = {};
        flight_->processMainRotorForces(1);
        EXPECT_NEAR(bodyTorque().y, c.torque, 1e-2f) << c.lift;
    }
    flight_->rotorTorqueSimulated = false;
    pending() = {};
    flight_->processMainRotorForces(1);
    EXPECT_TRUE(near(bodyTorque(), {}, 1e-3f));
}

TEST_F(RotorForcesTest, TheCyclicRollsAndPitchesTheWayThePilotPushesIt) {
    const struct {
        float cx, cy;
        bool rollsRight, pitchesDown;
    } cases[] = {
        {0.5f, 0, true, false}, {-0.5f, 0, false, false}, {0, 0.5f, false, true}, {0, -0.5f, false, false}};
    for (const auto& c : cases) {
        world_ = std::make_unique<World>();
        Time::setFixedDeltaTime(Step);
        world_->setFrameStep(Step);
        build(true, false);
        flight_->setEnabled(true);
        controls_->cyclicXPosition = c.cx;
        controls_->cyclicYPosition = c.cy;
        flight_->actualLift = 20000;
        frames(25);
        const Vector3 e = heli_->transform().eulerAngles();
        const float bank = Mathf::DeltaAngle(0, -e.z), pitch = Mathf::DeltaAngle(0, -e.x);
        if (c.cx != 0) {
            EXPECT_GT(std::fabs(bank), 1) << c.cx;
            EXPECT_EQ(bank > 0, c.rollsRight) << c.cx << ": bank " << bank;
            EXPECT_NEAR(pitch, 0, 0.1f);
        } else {
            EXPECT_GT(std::fabs(pitch), 1) << c.cy;
            EXPECT_EQ(pitch < 0, c.pitchesDown) << c.cy << ": pitch " << pitch;
            EXPECT_NEAR(bank, 0, 0.1f);
        }
    }
}

TEST_F(RotorForcesTest, GroundEffectNeedsTheGroundLayersAndAddsLiftByTheCurve) {
    ground(95); // 5 m below the root, 7 m below the hub
    build(true, false);
    flight_->processGroundEffect(20000);
    EXPECT_FLOAT_EQ(flight_->groundEffectForce, 0); // the default mask names no ground
    flight_->terrainLayers = 1;
    pending() = {};
    flight_->processGroundEffect(20000);
    const float g = RotorModel::groundEffectPercent(7, 10.2f, flight_->groundEffectParameters);
    EXPECT_NEAR(flight_->groundEffectForce, 20000 * g / 100, 0.5f);
    EXPECT_TRUE(near(pending().force, {0, 20000 * g / 100, 0}, 0.5f));
    EXPECT_TRUE(near(pending().torque, {}, 1e-3f)); // at the centre of mass
    // Beyond twice the diameter the ray finds nothing.
    flight_->mainRotorDiameter = 3;
    flight_->processGroundEffect(20000);
    EXPECT_FLOAT_EQ(flight_->groundEffectForce, 0);
}

TEST_F(RotorForcesTest, WithoutAHubTheGroundEffectRayStartsAtTheCentreOfMassWithThreeAndAHalfMetres) {
    ground(95);
    build(false, false);
    rb_->setCenterOfMass({0, -1, 0}); // 4 m above the ground
    flight_->terrainLayers = 1;
    flight_->processGroundEffect(10000);
    const float g = RotorModel::groundEffectPercent(4 + 3.5f, 10.2f, flight_->groundEffectParameters);
    EXPECT_NEAR(flight_->groundEffectForce, 10000 * g / 100, 0.5f);
}

TEST_F(RotorForcesTest, PedalsPushTheTailOrWithoutATailTurnTheBodyTenTimesTheForce) {
    build(false, false);
    controls_->pedalsPosition = 0.5f;
    flight_->processPedalsForces();
    EXPECT_TRUE(near(bodyTorque(), {0, 5000, 0}, 1e-2f));
    EXPECT_TRUE(near(flight_->getTailRotorPosition(), {0, 100, -5}, 1e-4f));

    world_ = std::make_unique<World>();
    Time::setFixedDeltaTime(Step);
    world_->setFrameStep(Step);
    build(false, true);
    flight_->setEnabled(true);
    flight_->rotorTorqueSimulated = false;
    controls_->pedalsPosition = 0.5f;
    EXPECT_TRUE(near(flight_->getTailRotorPosition(), {0, 100, -8}, 1e-4f));
    flight_->processPedalsForces();
    EXPECT_TRUE(near(pending().force, {-500, 0, 0}, 1e-3f)); // against the hub's right
    pending() = {};
    frames(25);
    EXPECT_GT(Mathf::DeltaAngle(0, heli_->transform().eulerAngles().y), 0.5f); // positive pedal: nose right
}

TEST_F(RotorForcesTest, ThePendulumTorqueLevelsTheBody) {
    build(false, false);
    flight_->actualLift = 20000;
    const struct {
        Vector3 euler, bodyTorque;
    } cases[] = {
        {{-10, 0, 0}, {5000 * std::sin(10 * 0.017453292f), 0, 0}}, // nose up 10°: pushed down
        {{0, 0, -10}, {0, 0, 5000 * std::sin(10 * 0.017453292f)}}, // right side down 10°: raised
        {{10, 40, 10}, {-5000 * std::sin(10 * 0.017453292f), 0, -5000 * std::sin(10 * 0.017453292f)}},
    };
    for (const auto& c : cases) {
        heli_->transform().setEulerAngles(c.euler);
        pending() = {};
        flight_->processPendulumTorques();
        EXPECT_TRUE(near(bodyTorque(), c.bodyTorque, 0.05f));
    }
}

TEST_F(RotorForcesTest, ThePendulumHangsTheBodyUnderATiltedMast) {
    build(true, false);
    flight_->actualLift = 20000;
    const struct {
        float bodyPitchDown, mastTilt, bodyTorqueX;
    } cases[] = {
        {0, 6, -5000 * std::sin(6 * 0.017453292f)}, // mast forward, body level: pulled nose up
        {0, -6, 5000 * std::sin(6 * 0.017453292f)}, // mast back (its angle reads 354): nose down
        {-6, 6, 0}, // nose up under a mast tilted forward: the mast stands upright, it hangs
    };
    for (const auto& c : cases) {
        heli_->transform().setEulerAngles({c.bodyPitchDown, 0, 0});
        flight_->mainRotorTransform->setLocalEulerAngles({c.mastTilt, 0, 0});
        pending() = {};
        flight_->processPendulumTorques();
        EXPECT_TRUE(near(bodyTorque(), {c.bodyTorqueX, 0, 0}, 0.05f)) << c.bodyPitchDown << " " << c.mastTilt;
    }
}

TEST_F(RotorForcesTest, ThePhysicsRotorSpeedHeadsForZeroWhenNoLiftIsWantedOrMade) {
    build(false, false);
    flight_->setEnabled(true);
    flight_->actualRotorSpeed = 100;
    controls_->collectivePosition = -1;
    flight_->minimumLift = 0; // collective fully down now wants no lift at all
    frames(1);
    EXPECT_FLOAT_EQ(flight_->desiredLift, 0);
    EXPECT_FLOAT_EQ(flight_->actualLift, 0);
    EXPECT_FLOAT_EQ(flight_->getRotorSpeed(), 100 * (1 - Step)); // toward 0 at 1 per second
}

TEST_F(RotorForcesTest, TheVisualRotorSpinsTheModelsAndSlowsTenTimesMoreSlowlyThanItSpeedsUp) {
    build(false, false);
    auto* rotator = heli_->addComponent<RotorRotator>();
    GameObject* blades = object("Blades", {}, heli_);
    rotator->mainRotor = &blades->transform();
    frames(1);
    rotator->actualRotorSpeed = 50;
    blades->transform().setLocalRotation(Quaternion::identity());
    frames(1);
    EXPECT_FLOAT_EQ(rotator->calculatedRotorSpeed, 100);
    EXPECT_FLOAT_EQ(rotator->getRotorSpeed(), 50 + 50 * Step);
    // -1000°/s at 100 %: the frame turned the blades by -1000 × 0.51 × 0.02 about their y.
    const float turned = Mathf::DeltaAngle(0, blades->transform().localEulerAngles().y);
    EXPECT_NEAR(turned, -1000 * (0.5f + 0.5f * Step) * Step, 1e-3f);
    engine_->actualEngineSpeed = 0;
    rotator->actualRotorSpeed = 50;
    frames(1);
    EXPECT_FLOAT_EQ(rotator->getRotorSpeed(), 50 - 50 * 0.1f * Step);
}

} // namespace
} // namespace helicopter_test
