// The flight plan: the waypoint list, sequencing, the moving map and the scan marks.
#include "cockpit/framework/instrument_math.h"
#include "cockpit/navigation/flight_plan_controller.h"
#include "cockpit/navigation/flight_plan_display.h"
#include "cockpit/navigation/taws_scanner_behavior.h"
#include "cockpit_fixture.h"
#include "helicopter/setup/object_identifiers.h"
#include "helicopter/taws/mfd_range_controller.h"
#include "helicopter/taws/taws_image_controller.h"

namespace cockpit_test {
namespace {

using Rotavex::HelicopterSimulation::FlightPlanController;
using Rotavex::HelicopterSimulation::MfdRangeController;
using Rotavex::HelicopterSimulation::TawsImageController;

class NavigationTest : public CockpitTest {
protected:
    void SetUp() override {
        // The cockpit classes are registered here, before a test adds its controllers and
        // displays.
        CockpitTest::SetUp();
        heli_ = root();
        setup_ = heli_->getComponent<HelicopterSetup>();
    }
    // A FlightPlan marker with waypoints at these positions, in order.
    std::vector<Transform*> plan(const std::vector<Vector3>& positions) {
        GameObject* marker = object("FlightPlan");
        marker->addComponent<Rotavex::ObjectIdentifiers::FlightPlan>();
        std::vector<Transform*> out;
        // The waypoints become children of the marker in the order given, which is the order the
        // controller lists them in.
        for (size_t i = 0; i < positions.size(); ++i)
            out.push_back(&object("WP" + std::to_string(i), positions[i], marker)->transform());
        return out;
    }
    // Turns the references into plain pointers, so that two lists compare by which transforms they
    // hold and in what order.
    static std::vector<Transform*> list(const std::vector<Ref<Transform>>& refs) {
        std::vector<Transform*> out;
        for (const auto& r : refs) out.push_back(r.get());
        return out;
    }
    GameObject* heli_ = nullptr;
    HelicopterSetup* setup_ = nullptr;
};

TEST_F(NavigationTest, TheWaypointsAreTheMarkersActiveDescendantsDepthFirst) {
    auto* controller = heli_->addComponent<FlightPlanController>();
    controller->updateFlightPlan(); // no marker yet: the list stays as it is
    EXPECT_TRUE(controller->waypointTransforms.empty());

    std::vector<Transform*> wp = plan({{0, 0, 100}, {0, 0, 200}, {0, 0, 300}});
    // As a child of the second waypoint it comes right after it and before the third; a walk level
    // by level would put it last.
    GameObject* nested = object("Nested", {0, 0, 250}, wp[1]->gameObject());
    object("Off", {}, wp[0]->gameObject()->parent())->setActive(false);
    // updateFlightPlan() is not called again by hand: the controller picks up the new plan in its
    // own frame.
    frames(1);
    EXPECT_EQ(list(controller->waypointTransforms),
              (std::vector<Transform*>{wp[0], wp[1], &nested->transform(), wp[2]}));

    auto* display = element<FlightPlanDisplay>("Map");
    display->cam->setEnabled(true);
    frames(1);
    // The display takes over the controller's list when it starts, so the controller needs its
    // waypoints by then.
    EXPECT_EQ(list(display->waypointTransforms), list(controller->waypointTransforms));
    EXPECT_FALSE(display->rectT) << "its own start replaces the base one";
    // The base start switches an element's camera off; this display's own start leaves it on.
    EXPECT_TRUE(display->cam->enabled());
}

// A waypoint counts as reached within 185.2 m in x and z. The first is 100 m away and the second
// about 158 m, so both are in reach at once, yet each step advances by one only. After the last
// one the index equals the number of waypoints, so code that uses it as an index must allow for
// that value.
TEST_F(NavigationTest, WaypointsAreReachedHorizontallyOnePerStepWithoutWrapping) {
    auto* controller = heli_->addComponent<FlightPlanController>();
    // The first two within 0.1 NM (185.2 m) of the start.
    plan({{100, -900, 0}, {-150, 0, 50}, {0, 0, 2000}, {0, 0, 2100}});
    heli_->transform().setPosition({0, 1200, 0}); // high above: only x and z count
    frames(1);
    EXPECT_EQ(controller->getActiveWaypoint(), 1);
    frames(1);
    EXPECT_EQ(controller->getActiveWaypoint(), 2);
    frames(3);
    EXPECT_EQ(controller->getActiveWaypoint(), 2) << "the third is far";
    heli_->transform().setPosition({0, 0, 1810});
    frames(1);
    EXPECT_EQ(controller->getActiveWaypoint(), 2) << "190 m horizontally: not yet";
    // 180 m from the third waypoint, just inside the limit. The fourth is still 280 m off, so the
    // next frame leaves the index alone.
    heli_->transform().setPosition({0, 0, 1820});
    frames(1);
    EXPECT_EQ(controller->getActiveWaypoint(), 3);
    frames(1);
    EXPECT_EQ(controller->getActiveWaypoint(), 3) << "the last is 280 m on";
    heli_->transform().setPosition({0, 0, 2050});
    frames(1);
    EXPECT_EQ(controller->getActiveWaypoint(), 4);
    frames(5);
    EXPECT_EQ(controller->getActiveWaypoint(), 4) << "the count once all are passed; no wrap-around";
}

class MapTest : public NavigationTest {
protected:
    // Builds a display with the given number of symbol and leg images, which need not match the
    // length of the plan. The plan is in place before the frame in which the display starts,
    // because that is when it takes its waypoint list.
    void build(int symbols, int legs, std::vector<Vector3> positions) {
        controller_ = heli_->addComponent<FlightPlanController>();
        range_ = heli_->addComponent<MfdRangeController>();
        range_->selectedRange = 2; // 1 NM
        plan(positions);
        display_ = element<FlightPlanDisplay>("Navigation");
        // With a range of 1 NM, 1852 m cover 500 units, so the 926 m used by the tests come out as
        // 250.
        display_->rangeInPixels = 500;
        display_->lineWidth = 3;
        map_ = widget("Map", display_->gameObject());
        // Moves the map's centre away from the canvas origin, so that a position on the map and
        // one on the canvas differ.
        map_->transform().setLocalPosition({0, -100, 0});
        display_->map = &map_->transform();
        for (int i = 0; i < symbols; ++i)
            display_->waypointImages.emplace_back(
                widget("WP" + std::to_string(i), map_)->addComponent<Image>());
        for (int i = 0; i < legs; ++i)
            display_->legImages.emplace_back(widget("Leg" + std::to_string(i), map_)->addComponent<Image>());
        frames(1);
        display_->setHcSetup(setup_);
        // Set once more after the frame, so that every test draws with this range whatever the
        // frame did to it.
        range_->selectedRange = 2;
    }
    // Where a map point appears in the canvas (the map's parent).
    Vector3 shown(Vector3 onMap) const { return map_->transform().TransformPoint(onMap); }
    FlightPlanController* controller_ = nullptr;
    MfdRangeController* range_ = nullptr;
    FlightPlanDisplay* display_ = nullptr;
    GameObject* map_ = nullptr;
};

TEST_F(MapTest, ThreeWaypointsShowThreeSymbolsAndTwoLegsAndHideTheRest) {
    build(5, 4, {{0, 0, 926}, {926, 0, 926}, {926, 0, 0}});
    display_->updateRender();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(display_->waypointImages[static_cast<size_t>(i)]->gameObject()->activeSelf(), i < 3) << i;
    // A leg joins two neighbouring waypoints, so three waypoints need two legs.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(display_->legImages[static_cast<size_t>(i)]->gameObject()->activeSelf(), i < 2) << i;
    EXPECT_FLOAT_EQ(display_->range, 1);

    // Range 1 NM over 500 units: 926 m north is 250 units up in a north-up map.
    const Transform& north = display_->waypointImages[0]->transform();
    EXPECT_TRUE(near(north.localPosition(), {0, 250, 0}, 1e-2f));
    EXPECT_TRUE(near(north.position(), shown({0, 250, 0}), 1e-2f));
}

// On heading 90 the map turns by +90 degrees, which carries the eastern point from {250, 0} on the
// map to {0, 250} on the screen. Each symbol has to turn back by the same angle to stay upright.
TEST_F(MapTest, HeadingUpTurnsTheMapAndKeepsSymbolsUpright) {
    build(2, 1, {{926, 0, 0}, {926, 0, 926}});
    fly(heli_, 90, {});
    display_->updateRender();
    EXPECT_NEAR(localZ(map_->transform()), 90, 1e-3f);
    // Due east, heading east: straight above the centre.
    const Transform& east = display_->waypointImages[0]->transform();
    EXPECT_TRUE(near(east.position(), map_->transform().position() + Vector3{0, 250, 0}, 1e-2f));
    EXPECT_NEAR(Mathf::DeltaAngle(0, east.eulerAngles().z), 0, 1e-3f) << "upright on screen";

    // The leg runs from the first symbol to the second, pivoted at its left end.
    Image* leg = display_->legImages[0].get();
    // The corners run from bottom left through top left and top right to bottom right, so the
    // first two bound the left end and the last two the right end.
    const auto corners = RectTransform::of(*leg->gameObject()).worldCorners();
    const Vector3 leftEnd = (corners[0] + corners[1]) * 0.5f, rightEnd = (corners[2] + corners[3]) * 0.5f;
    EXPECT_TRUE(near(leftEnd, east.position(), 1e-2f));
    EXPECT_TRUE(near(rightEnd, display_->waypointImages[1]->transform().position(), 1e-2f));
    EXPECT_NEAR(Vector3::Distance(corners[0], corners[1]), 3, 1e-3f) << "lineWidth thick";
    // With the pivot in the middle of the left edge, turning the leg or changing its length leaves
    // its start on the first symbol.
    EXPECT_EQ(RectTransform::of(*leg->gameObject()).pivot(), (Vector2{0, 0.5f}));
}

// Leg i leads to waypoint i + 1, so active waypoint 2 colours leg 1. Waypoint 0 has no leg leading
// to it, and an index of 3, equal to the count, colours nothing.
TEST_F(MapTest, TheActiveWaypointAndTheLegLeadingToItAreMagenta) {
    build(3, 2, {{0, 0, 900}, {900, 0, 900}, {900, 0, 0}});
    const struct {
        int active;
        Color symbols[3];
        Color legs[2];
    } cases[] = {
        {0, {Magenta, White, White}, {White, White}},
        {1, {White, Magenta, White}, {Magenta, White}},
        {2, {White, White, Magenta}, {White, Magenta}},
        {3, {White, White, White}, {White, White}}, // all passed
    };
    for (const auto& c : cases) {
        // Written directly, and no frame follows, so the sequencing cannot move it before the map
        // is drawn.
        controller_->activeWaypoint = c.active;
        display_->updateRender();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(display_->waypointImages[static_cast<size_t>(i)]->color, c.symbols[i]) << c.active;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(display_->legImages[static_cast<size_t>(i)]->color, c.legs[i]) << c.active;
    }
}

// Four waypoints would take four symbols and three legs, but only three and one are supplied. The
// start of the plan is drawn and the rest is left out.
TEST_F(MapTest, APlanLongerThanTheArraysDrawsWhatFits) {
    build(3, 1, {{0, 0, 100}, {0, 0, 200}, {0, 0, 300}, {0, 0, 400}});
    display_->updateRender();
    EXPECT_TRUE(display_->legImages[0]->gameObject()->activeSelf());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(display_->waypointImages[static_cast<size_t>(i)]->gameObject()->activeSelf());
}

TEST_F(NavigationTest, TheScanMarksFollowTheSweepAndHideWhenThePictureIsOff) {
    auto* taws = heli_->addComponent<TawsImageController>();
    auto* scanner = element<TawsScannerBehavior>("Scanner");
    GameObject* left = widget("Left");
    GameObject* right = widget("Right");
    scanner->markLeft = &left->transform();
    scanner->markRight = &right->transform();
    frames(1);
    scanner->setHcSetup(setup_);
    // Binding the helicopter is what gives the scanner its picture controller, so that component
    // has to be on the helicopter first.
    EXPECT_EQ(scanner->taws.get(), taws);
    taws->isTawsEnabled = false;
    scanner->updateRender();
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
    // Switching on after off shows that the marks come back and are not merely left as they were.
    taws->isTawsEnabled = true;
    // The two marks take the same angle with opposite signs: 30 turns the left one to -30 and the
    // right one to 30.
    taws->azimuthToUpdate = 30;
    scanner->updateRender();
    EXPECT_TRUE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());
    EXPECT_NEAR(localZ(left->transform()), -30, 1e-3f);
    EXPECT_NEAR(localZ(right->transform()), 30, 1e-3f);
}

} // namespace
} // namespace cockpit_test
