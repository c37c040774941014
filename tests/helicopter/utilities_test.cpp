// The chase camera, the look-along camera and the object switcher.
#include "helicopter/cameras/look_in_direction_of_travel.h"
#include "helicopter/cameras/object_switcher.h"
#include "helicopter/cameras/smooth_follow.h"
#include "helicopter_fixture.h"

namespace helicopter_test {
namespace {

using namespace Rotavex::Utilities;

class UtilitiesTest : public HelicopterTest {
protected:
    // The field of view is set before the first frame because the follower takes its default from
    // the camera then. The start at z = -50 is far from where any test expects a moved camera, so
    // a camera that was not moved shows up.
    smoothFollow* chase(GameObject* target) {
        GameObject* o = object("Chase", {0, 0, -50});
        camera_ = o->addComponent<Camera>();
        camera_->fieldOfView = 40;
        auto* follow = o->addComponent<smoothFollow>();
        follow->target = &target->transform();
        return follow;
    }
    Camera* camera_ = nullptr;
};

TEST_F(UtilitiesTest, TheChaseCameraSitsBehindAndAboveAlongTheTargetsHeadingAtOnce) {
    GameObject* heli = root({100, 50, 100});
    heli->transform().setEulerAngles({0, 90, 0});
    auto* follow = chase(heli);
    frames(1);
    EXPECT_FLOAT_EQ(follow->defaultFieldOfView, 40);
    // Heading 90 faces +x, so 10 m behind is x = 90, and 5 m above is y = 55.
    EXPECT_TRUE(near(follow->transform().position(), {90, 55, 100}, 1e-3f));
    // Looking at the target.
    EXPECT_TRUE(near(follow->transform().forward(), (Vector3{10, -5, 0}).normalized(), 1e-3f));
    heli->transform().setEulerAngles({0, 180, 0}); // a turn is followed with no lag
    rb_->setVelocity({0, 8, 0});                   // and a climb does not change the height offset
    frames(1);
    // Heading 180 faces -z, which puts the camera at z = 110. One step of the 8 m/s climb raises
    // the target by 0.16 m, and the camera rises with it.
    EXPECT_TRUE(near(follow->transform().position(), {100, 55 + 8 * Step, 110}, 1e-2f));
    EXPECT_FLOAT_EQ(follow->correctedHeight, 5);
    EXPECT_FLOAT_EQ(follow->correctedHeightTarget, -7.5f); // computed and stored, not used
    camera_->fieldOfView = 80;
    frames(1);
    // The view eases back to the stored default of 40, from 80 to 77.6 in one step.
    EXPECT_NEAR(camera_->fieldOfView, 80 + (40 - 80) * 3 * Step, 1e-3f);
}

// The unobstructed camera would sit at (0, 55, -10). The wall spans z from -5.5 to -4.5, so the
// line from the target meets it 4.5 / 10 of the way out, where it has risen 0.45 of the 5 m.
TEST_F(UtilitiesTest, AnObstacleOnTheLinePullsTheCameraToItsSurface) {
    GameObject* heli = root({0, 50, 0});
    GameObject* wall = object("Wall", {0, 52, -5});
    wall->addComponent<BoxCollider>()->size = {20, 20, 1};
    auto* follow = chase(heli);
    frames(1);
    const Vector3 p = follow->transform().position();
    EXPECT_NEAR(p.z, -4.5f, 1e-3f); // the wall's near face
    EXPECT_NEAR(p.y, 50 + 5 * 0.45f, 1e-2f);
}

TEST_F(UtilitiesTest, ADisabledCameraOrATargetWithoutABodyIsNotMoved) {
    GameObject* heli = root({0, 50, 0});
    auto* follow = chase(heli);
    camera_->setEnabled(false);
    frames(1);
    EXPECT_TRUE(near(follow->transform().position(), {0, 0, -50}, 1e-4f));
    GameObject* rock = object("Rock", {0, 10, 0});
    camera_->setEnabled(true);
    follow->target = &rock->transform();
    // Cleared together with the target, so that no body held for the helicopter can count for the
    // rock.
    follow->rb = nullptr;
    frames(1);
    EXPECT_TRUE(near(follow->transform().position(), {0, 0, -50}, 1e-4f));
}

// The helicopter's own pitch of -20 must not reach the camera: only its heading of 135 does, with
// a fixed 10 degrees down.
TEST_F(UtilitiesTest, TheLookAlongCameraPointsAlongTheHeadingTenDegreesDown) {
    GameObject* heli = root({0, 50, 0});
    heli->transform().setEulerAngles({-20, 135, 0}); // nose up: the camera still looks level-ish
    GameObject* o = object("Look", {0, 51, 1});
    auto* look = o->addComponent<LookInDirectionOfTravel>();
    look->rootTransform = &heli->transform();
    frames(1);
    EXPECT_TRUE(look->isClamped);
    const Vector3 e = o->transform().eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-2f);
    EXPECT_NEAR(e.y, 135, 0.5f);
    EXPECT_FLOAT_EQ(LookInDirectionOfTravel::angleTo180(270), -90);
    // The result range leaves out -180 and includes 180, so both ends of the turn read as 180.
    EXPECT_FLOAT_EQ(LookInDirectionOfTravel::angleTo180(-180), 180);
    EXPECT_FLOAT_EQ(LookInDirectionOfTravel::angleTo180(540), 180);
}

// The share of the way covered in a step is damping times 0.02 s: 50 gives all of it, 5 a tenth,
// 25 a half. The limit applies to the target angle before the easing.
TEST_F(UtilitiesTest, TheVelocityAimClampsAndEasesItsLocalAnglesTheShortWayRound) {
    root({0, 50, 0});
    GameObject* o = object("Look", {0, 50, 0});
    auto* look = o->addComponent<LookInDirectionOfTravel>();
    look->rigidBody = rb_;
    frames(1);
    const struct {
        Vector3 velocity;
        float startY, maximumY, damping, y;
    } cases[] = {
        {{10, 0, 0}, 0, 45, 50, 45},      // east, limited to 45° right, eased all the way
        {{10, 0, 0}, 0, 180, 5, 9},       // a tenth of the way to 90 in one 0.02 s step
        {{-10, 0, 0}, 350, 180, 25, -50}, // from -10 half way to -90, not round through 180
    };
    for (const auto& c : cases) {
        rb_->setVelocity(c.velocity);
        o->transform().setLocalEulerAngles({0, c.startY, 0});
        look->maximumYLocalRotation = c.maximumY;
        look->damping = c.damping;
        // Called directly, so exactly one easing step runs on the velocity just set.
        look->fffUpdate();
        EXPECT_NEAR(Mathf::DeltaAngle(0, o->transform().localEulerAngles().y), c.y, 1e-2f) << c.y;
        // The stored value is the speed, not a component: it is 10 for the westward case too.
        EXPECT_FLOAT_EQ(look->previousVelcity, 10);
    }
}

class SwitcherTest : public HelicopterTest {
protected:
    // The items start out active, and the selection is set before the first frame, which is when
    // it is applied.
    ObjectSwitcher* switcher(int count, int atLoad) {
        auto* s = object("Switcher")->addComponent<ObjectSwitcher>();
        for (int i = 0; i < count; ++i) s->objects.emplace_back(object("Item" + std::to_string(i)));
        s->selectionAtLoad = atLoad;
        return s;
    }
    // One digit per object in list order, so "010" means only the second is active.
    std::string active(ObjectSwitcher* s) {
        std::string out;
        for (auto& o : s->objects) out += o->activeSelf() ? '1' : '0';
        return out;
    }
    bool logged() {
        for (const auto& line : Log::lines())
            if (line.text == "selection at load is out of bounds") return true;
        return false;
    }
};

TEST_F(SwitcherTest, TheSelectionAtLoadIsActivatedAndTheKeyCyclesThroughTheObjects) {
    auto* s = switcher(3, 1);
    frames(1);
    EXPECT_EQ(active(s), "010");
    // From index 1 the key moves on to 2, wraps to 0 and comes back to 1, one step per press.
    for (const char* expected : {"001", "100", "010"}) {
        Input::pressKey(KeyCode::C);
        frames(1);
        EXPECT_EQ(active(s), expected);
    }
    EXPECT_FALSE(logged());
}

// An index at or past the end logs the error and leaves the objects as they were, all active. A
// negative one switches everything off without an error, and an empty list accepts 0 silently.
TEST_F(SwitcherTest, OutOfBoundsSelectionsAtLoad) {
    const struct {
        int count, atLoad;
        const char* active;
        bool error;
    } cases[] = {{3, 3, "111", true}, {3, 7, "111", true}, {3, -1, "000", false}, {0, 0, "", false}};
    for (const auto& c : cases) {
        // The log outlives the world, so without clearing it an error from an earlier case would
        // count for the next.
        Log::clear();
        world_ = std::make_unique<World>();
        auto* s = switcher(c.count, c.atLoad);
        frames(1);
        EXPECT_EQ(active(s), c.active) << c.count << " " << c.atLoad;
        EXPECT_EQ(logged(), c.error) << c.count << " " << c.atLoad;
    }
}

// Cycling through a single object would leave it on for good, so here the key switches it off and
// on again instead.
TEST_F(SwitcherTest, WithOneObjectTheKeyTogglesIt) {
    auto* s = switcher(1, 0);
    frames(1);
    EXPECT_EQ(active(s), "1");
    Input::pressKey(KeyCode::C);
    frames(1);
    EXPECT_EQ(active(s), "0");
    Input::pressKey(KeyCode::C);
    frames(1);
    EXPECT_EQ(active(s), "1");
}

} // namespace
} // namespace helicopter_test
