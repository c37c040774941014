// The airframe: mass and centre of mass from the load, the four drags, the acceleration.
#include "helicopter/airframe/rigid_body_controller.h"
#include "helicopter_fixture.h"

namespace helicopter_test {
namespace {

constexpr float Pounds = RigidBodyController::kilograms2pounds;

class AirframeTest : public HelicopterTest {
protected:
    void build(bool withTanks) {
        heli_ = root({10, 100, 20});
        heli_->transform().setEulerAngles({0, 90, 0}); // facing east: local and world axes differ
        fuel_ = heli_->addComponent<FuelController>();
        airframe_ = heli_->addComponent<RigidBodyController>();
        if (withTanks) {
            for (auto [x, q] : {std::pair{-1.0f, 300.0f}, std::pair{1.0f, 100.0f}}) {
                HelicopterSetup::fuelTank t;
                t.fuelQuantity = q;
                t.fuelTankPosition = at("Tank", {x, 0, 0});
                fuel_->fuelTanks.push_back(t);
            }
        }
    }
    // A point of the helicopter, given in its own frame.
    Ref<Transform> at(const char* name, Vector3 local) {
        GameObject* o = object(name, {}, heli_);
        o->transform().setLocalPosition(local);
        return &o->transform();
    }
    GameObject* heli_ = nullptr;
    FuelController* fuel_ = nullptr;
    RigidBodyController* airframe_ = nullptr;
};

TEST_F(AirframeTest, TheBodyIsConfiguredAndItsMassIsTheWholeLoad) {
    build(true);
    rb_->drag = 3;
    rb_->isKinematic = true;
    rb_->constraints = RigidbodyConstraints::FreezeAll;
    frames(1);
    EXPECT_TRUE(rb_->useGravity);
    EXPECT_FALSE(rb_->isKinematic);
    EXPECT_FLOAT_EQ(rb_->drag, 0);
    EXPECT_FLOAT_EQ(rb_->angularDrag, 2);
    EXPECT_EQ(rb_->constraints, RigidbodyConstraints::None);
    EXPECT_EQ(rb_->interpolation, RigidbodyInterpolation::Extrapolate);
    EXPECT_NEAR(rb_->mass, (3208 + 175 + 175 + 500 + 400) / Pounds, 0.01f);
    EXPECT_TRUE(near(rb_->inertiaTensor(), {10000, 10000, 10000}, 1e-3f));
}

TEST_F(AirframeTest, TheCentreOfMassWeighsEveryLoadWhereItSits) {
    build(true);
    airframe_->emptyCenterOfMass = at("Empty", {0, 1, 0});
    airframe_->pilotPosition = at("Pilot", {0.5f, 1, 2});
    airframe_->copilotPosition = at("Copilot", {-0.5f, 1, 2});
    airframe_->cargoPosition = at("Cargo", {0, 1, -1});
    frames(1);
    const float W = 3208 + 175 + 175 + 500 + 400;
    const Vector3 S = Vector3{0, 1, 0} * 3208 + Vector3{0.5f, 1, 2} * 175 + Vector3{-0.5f, 1, 2} * 175 +
                      Vector3{0, 1, -1} * 500 + Vector3{-1, 0, 0} * 300 + Vector3{1, 0, 0} * 100;
    EXPECT_TRUE(near(rb_->centerOfMass(), S / W, 1e-4f));
}

TEST_F(AirframeTest, WeightsWithoutAPlaceSitAtTheOriginAndNoTanksWeighAThousandPounds) {
    build(false);
    airframe_->cargoPosition = at("Cargo", {0, 0, -4});
    frames(1);
    const float W = 3208 + 175 + 175 + 500 + 1000; // the fuel system reads 1000 lb without tanks
    EXPECT_NEAR(rb_->mass, W / Pounds, 0.01f);
    EXPECT_TRUE(near(rb_->centerOfMass(), {0, 0, -4 * 500 / W}, 1e-4f));
}

TEST_F(AirframeTest, MassAndCentreOfMassFollowTheFuelOncePerSecond) {
    build(true);
    auto* engine = heli_->addComponent<EngineController>();
    fuel_->burnRate = 3600; // a pound a second, from the first tank
    frames(1);
    (void)engine;
    const float start = rb_->mass;
    const float startX = rb_->centerOfMass().x;
    frames(40); // 0.82 s: not yet
    EXPECT_FLOAT_EQ(rb_->mass, start);
    frames(10); // past a second of game time
    EXPECT_NEAR(rb_->mass, start - 1 / Pounds, 0.005f);
    const float once = rb_->mass;
    frames(45);
    EXPECT_FLOAT_EQ(rb_->mass, once);
    EXPECT_GT(rb_->centerOfMass().x, startX); // the left tank burns first: the centre moves right
}

TEST_F(AirframeTest, DragOpposesEachBodyAxisAndTheTailTurnsTheNoseIntoTheWind) {
    build(false);
    frames(1);
    airframe_->setEnabled(false);
    const struct {
        Vector3 localVelocity, localForce;
    } cases[] = {
        // Along the body's forward only the front drag acts.
        {{0, 0, 10}, {0, 0, -12.5f * 0.15f * 0.6125f * 100}},
        {{0, 0, -10}, {0, 0, 12.5f * 0.15f * 0.6125f * 100}},
        {{0, -5, 0}, {0, 30.75f * 4 * 0.6125f * 25, 0}},
        // Sideways: side drag and tail drag.
        {{4, 0, 0}, {-(40.4f * 0.47f + 2 * 0.8f) * 0.6125f * 16, 0, 0}},
    };
    for (const auto& c : cases) {
        rb_->setVelocity(heli_->transform().TransformDirection(c.localVelocity));
        rb_->pending() = {};
        airframe_->applyRealDrag();
        const Vector3 local = heli_->transform().InverseTransformDirection(rb_->pending().force);
        EXPECT_TRUE(near(local, c.localForce, 0.05f));
    }
    // Moving right: the tail, behind the centre of mass, is pushed left, so the nose turns right.
    rb_->setVelocity(heli_->transform().TransformDirection({4, 0, 0}));
    rb_->pending() = {};
    airframe_->applyRealDrag();
    const Vector3 torque = Quaternion::Inverse(rb_->rotation()) * rb_->pending().torque;
    EXPECT_GT(torque.y, 0);
    EXPECT_FLOAT_EQ(airframe_->dragForce(10, {0.5f, 2}, 1000), 2 * 0.5f * 0.6125f * 100); // no altitude
}

TEST_F(AirframeTest, TheFirstStepReportsTheWholeInitialVelocityAsAcceleration) {
    build(false);
    rb_->useGravity = false;
    rb_->setVelocity({1, 0, 0});
    frames(1);
    EXPECT_TRUE(near(airframe_->getAcceleration(), {1 / Step, 0, 0}, 0.5f));
}

} // namespace
} // namespace helicopter_test
