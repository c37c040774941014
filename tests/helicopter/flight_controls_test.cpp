// The pilot's controls: easing toward the input axes and the models that show them.
#include "helicopter_fixture.h"

#include <cmath>

namespace helicopter_test {
namespace {

// Checks how the controls component eases four input axes into positions and turns those positions
// into model angles. Each test puts the component on a helicopter root, sets the axes, picks a
// frame step and runs frames, the first of which passes before the axes show. The step decides
// what is visible: very short frames expose the gradual approach, while 0.2 s frames close the
// whole gap at once, leaving exact values to compare.
class FlightControlsTest : public HelicopterTest {
protected:
    FlightControlsPositionController* controls(GameObject* o) {
        auto* c = o->addComponent<FlightControlsPositionController>();
        return c;
    }
    void axes(float collective, float cx, float cy, float pedals) {
        Input::setAxis("Collective", collective);
        Input::setAxis("Cyclic X", cx);
        Input::setAxis("Cyclic Y", cy);
        Input::setAxis("Pedals", pedals);
    }
};

TEST_F(FlightControlsTest, PositionsEaseTowardTheAxesAtFivePerSecond) {
    auto* c = controls(root());
    axes(1, -1, 0.5f, 0.25f);
    // Each frame covers 5 × 0.001 = 0.005 of the remaining gap. After 500 frames 0.995^500, about
    // 0.0816, is left, against e^-2.5, about 0.0821, so the tolerances below absorb the
    // difference.
    world_->setFrameStep(0.001f);
    frames(1); // the axes show from the next frame
    frames(500);
    // After t seconds of small frames a position has covered about 1 - e^(-5 t) of the gap.
    const float covered = 1 - std::exp(-5 * 0.5f);
    EXPECT_NEAR(c->collectivePosition, covered, 2e-3f);
    EXPECT_NEAR(c->cyclicXPosition, -covered, 2e-3f);
    EXPECT_NEAR(c->cyclicYPosition, 0.5f * covered, 1e-3f);
    EXPECT_NEAR(c->pedalsPosition, 0.25f * covered, 1e-3f);
    EXPECT_FLOAT_EQ(c->collectivePos(), c->collectivePosition);
}

TEST_F(FlightControlsTest, AFrameOfAFifthOfASecondJumpsToTheAxesAndValuesBeyondOneCarryThrough) {
    auto* c = controls(root());
    axes(1.5f, -2, 0.3f, 0);
    // 5 × 0.2 = 1, so one frame covers the entire gap.
    world_->setFrameStep(0.2f);
    frames(2);
    EXPECT_FLOAT_EQ(c->collectivePosition, 1.5f); // not clamped: the flight model sees 1.5
    EXPECT_FLOAT_EQ(c->cyclicXPosition, -2);
    EXPECT_FLOAT_EQ(c->cyclicYPosition, 0.3f);
    EXPECT_FLOAT_EQ(c->collectiveRotation, 7); // the models stop at their maximum
    EXPECT_FLOAT_EQ(c->cyclicXRotation, -5);
    // Within the limits the angle is proportional: 0.3 × 5 = 1.5 degrees.
    EXPECT_FLOAT_EQ(c->cyclicYRotation, 1.5f);
    EXPECT_FLOAT_EQ(c->pedalsRotation, 0); // empty model arrays are fine
}

TEST_F(FlightControlsTest, TheModelsTurnAboutTheirOwnAxesKeepingTheOtherAngles) {
    GameObject* heli = root();
    auto* c = controls(heli);
    auto model = [&](const char* name) {
        GameObject* o = object(name, {}, heli);
        // The starting turn of 20 degrees about y reveals any update that overwrites the angles it
        // should keep.
        o->transform().setLocalEulerAngles({0, 20, 0});
        return Ref<Transform>(&o->transform());
    };
    c->leftPedals = {model("PedalLeft")};
    c->rightPedals = {model("PedalRight")};
    c->cyclicSticks = {model("CyclicPilot"), model("CyclicCopilot")};
    c->collectiveLevers = {model("Collective")};
    axes(0.5f, 0.4f, -0.2f, 0.1f);
    world_->setFrameStep(0.2f);
    frames(2);
    auto angles = [&](const char* name) { return heli->find(name)->transform().localEulerAngles(); };
    // An angle of -3 may be read back as 357; DeltaAngle from 0 brings it to the signed form
    // before comparing.
    auto signedAngles = [](Vector3 e) {
        return Vector3{Mathf::DeltaAngle(0, e.x), Mathf::DeltaAngle(0, e.y), Mathf::DeltaAngle(0, e.z)};
    };
    EXPECT_TRUE(near(signedAngles(angles("PedalLeft")), {-3, 20, 0}, 1e-3f));
    EXPECT_TRUE(near(signedAngles(angles("PedalRight")), {3, 20, 0}, 1e-3f));
    // Cyclic Y tilts about x, -0.2 × 5 = -1, and cyclic X about z with its sign reversed, 0.4 × 5
    // giving -2.
    EXPECT_TRUE(near(signedAngles(angles("CyclicPilot")), {-1, 20, -2}, 1e-3f));
    EXPECT_TRUE(near(signedAngles(angles("CyclicCopilot")), {-1, 20, -2}, 1e-3f));
    EXPECT_TRUE(near(signedAngles(angles("Collective")), {3.5f, 20, 0}, 1e-3f));
}

} // namespace
} // namespace helicopter_test
