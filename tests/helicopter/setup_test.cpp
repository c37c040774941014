// The shared records, the markers and the flight plan they mark.
#include "helicopter/setup/object_identifiers.h"
#include "helicopter_fixture.h"

namespace helicopter_test {
namespace {

using Rotavex::ObjectIdentifiers::FlightPlan;

// Each record gets distinct values, so two fields stored in swapped order would fail here.
TEST(SetupRecords, ConstructorsStoreTheirValuesInFieldOrder) {
    const HelicopterSetup::dragInfo drag(0.15f, 12.5f);
    EXPECT_FLOAT_EQ(drag.dragCoefficient, 0.15f);
    EXPECT_FLOAT_EQ(drag.sectionArea, 12.5f);
    const HelicopterSetup::GroundEffectParameters ge(47.851547f, -4.2667f);
    EXPECT_FLOAT_EQ(ge.a, 47.851547f);
    EXPECT_FLOAT_EQ(ge.b, -4.2667f);
    const HelicopterSetup::VortexRingStatePerameters vrs(-700, 30, 0.75f, 0.5f);
    EXPECT_FLOAT_EQ(vrs.verticalSpeed, -700);
    EXPECT_FLOAT_EQ(vrs.horizontalSpeed, 30);
    EXPECT_FLOAT_EQ(vrs.E2, 0.75f);
    EXPECT_FLOAT_EQ(vrs.E4, 0.5f);
    // Pins the number behind Z, so reordering the axes breaks this test.
    EXPECT_EQ(static_cast<int>(HelicopterSetup::axes::Z), 2);
}

class FlightPlanTest : public HelicopterTest {};

// The tree is Plan with children A, B and C, and A1 under A. B is inactive and must drop out. A1
// must come before C although C sits nearer the plan, which tells depth first from level by level.
TEST_F(FlightPlanTest, TheWaypointsAreTheActiveDescendantsDepthFirstWithoutTheMarker) {
    std::vector<Ref<Transform>> waypoints;
    EXPECT_FALSE(FlightPlan::collectWaypoints(waypoints)); // no marker: nothing to take
    GameObject* plan = object("Plan");
    plan->addComponent<FlightPlan>();
    EXPECT_TRUE(FlightPlan::collectWaypoints(waypoints));
    EXPECT_TRUE(waypoints.empty()); // the marked object itself is never a waypoint
    GameObject* a = object("A", {}, plan);
    object("A1", {}, a);
    object("B", {}, plan)->setActive(false);
    object("C", {}, plan);
    ASSERT_TRUE(FlightPlan::collectWaypoints(waypoints));
    // Joining the names checks order and count in one comparison; each name brings its own
    // trailing space, hence the one after C.
    std::string names;
    for (auto& w : waypoints) names += w->name() + " ";
    EXPECT_EQ(names, "A A1 C ");
}

} // namespace
} // namespace helicopter_test
