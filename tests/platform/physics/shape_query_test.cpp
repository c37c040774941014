#include "physics_fixture.h"

using namespace physics_test;

namespace {

class ShapeQueryTest : public PhysicsTest {
protected:
    // An upright capsule of radius 0.5 and height 2 with its bottom at `feet`.
    bool sweep(Vector3 feet, Vector3 direction, float distance, RaycastHit& hit,
               const QueryFilter& filter = {}) {
        return Physics::CapsuleCast(feet + Vector3{0, 0.5f, 0}, feet + Vector3{0, 1.5f, 0}, 0.5f, direction,
                                    distance, hit, filter);
    }
};

} // namespace

// A sweep stops where the capsule's surface meets the first collider, with the surface's normal;
// a wall thinner than one frame's travel is met all the same.
TEST_F(ShapeQueryTest, ASweepStopsAtTheFirstSurfaceItMeets) {
    box(object("Thin wall", {5, 1, 0}), {0.05f, 2, 4});
    box(object("Far wall", {9, 1, 0}), {1, 2, 4});
    RaycastHit hit;
    ASSERT_TRUE(sweep({0, 0.01f, 0}, {1, 0, 0}, 50, hit));
    EXPECT_NEAR(hit.distance, 5 - 0.025f - 0.5f, 2e-3f);
    EXPECT_TRUE(near(hit.normal, {-1, 0, 0}, 1e-3f));
    EXPECT_EQ(hit.gameObject->name(), "Thin wall");
    EXPECT_NEAR(hit.point.x, 4.975f, 2e-3f);

    EXPECT_FALSE(sweep({0, 0.01f, 0}, {-1, 0, 0}, 50, hit));
    EXPECT_FALSE(sweep({0, 0.01f, 0}, {1, 0, 0}, 4, hit)) << "out of reach";
}

// Resting on a floor and against a wall, the capsule slides along both; moving into either stops
// it at once.
TEST_F(ShapeQueryTest, TouchingSurfacesStopOnlyMovesIntoThem) {
    box(object("Floor", {0, -0.5f, 0}), {20, 1, 20});
    box(object("Wall", {1.0f, 1, 0}), {1, 2, 20});
    const Vector3 feet{0, 0, 0}; // touching the floor and the wall's face at x = 0.5
    RaycastHit hit;
    EXPECT_FALSE(sweep(feet, {0, 0, 1}, 3, hit)) << "along both";
    EXPECT_FALSE(sweep(feet, {-1, 0, 0}, 3, hit)) << "away from the wall";
    EXPECT_FALSE(sweep(feet, {0, 1, 0}, 3, hit)) << "up from the floor";
    ASSERT_TRUE(sweep(feet, {0, -1, 0}, 1, hit));
    EXPECT_NEAR(hit.distance, 0, 1e-3f);
    EXPECT_EQ(hit.gameObject->name(), "Floor");
    ASSERT_TRUE(sweep(feet, {1, 0, 0}, 1, hit));
    EXPECT_NEAR(hit.distance, 0, 1e-3f);
    EXPECT_EQ(hit.gameObject->name(), "Wall");
}

// The filter leaves out the mover's own colliders (and those moving with its body), triggers
// unless asked for, and layers outside the mask.
TEST_F(ShapeQueryTest, TheFilterSkipsOwnCollidersTriggersAndMaskedLayers) {
    GameObject* self = object("Self");
    self->addComponent<Rigidbody>()->isKinematic = true;
    auto* own = self->addComponent<CapsuleCollider>();
    own->center = {0, 1, 0};
    box(object("Gun", {0.8f, 1, 0}, self), {0.3f, 0.3f, 0.3f});
    box(object("Zone", {3, 1, 0}), {1, 2, 2})->isTrigger = true;
    GameObject* glass = object("Glass", {6, 1, 0});
    glass->setLayer(9);
    box(glass, {0.1f, 2, 2});
    box(object("Wall", {10, 1, 0}), {1, 2, 2});
    steps(1);

    RaycastHit hit;
    QueryFilter filter;
    filter.ignore = self;
    filter.hitTriggers = true;
    ASSERT_TRUE(sweep({0, 0.01f, 0}, {1, 0, 0}, 50, hit, filter));
    EXPECT_EQ(hit.gameObject->name(), "Zone") << "triggers are hit when asked";
    filter.hitTriggers = false;
    ASSERT_TRUE(sweep({0, 0.01f, 0}, {1, 0, 0}, 50, hit, filter));
    EXPECT_EQ(hit.gameObject->name(), "Glass");
    filter.layerMask = ~(1u << 9);
    ASSERT_TRUE(sweep({0, 0.01f, 0}, {1, 0, 0}, 50, hit, filter));
    EXPECT_EQ(hit.gameObject->name(), "Wall");
    filter.ignore = nullptr;
    ASSERT_TRUE(sweep({0, 0.01f, 0}, {1, 0, 0}, 50, hit, filter));
    EXPECT_EQ(hit.gameObject->name(), "Self") << "without ignore the own capsule is met at once";
}

// On a height field the sweep down finds the ground under the capsule, on a slope too.
TEST_F(ShapeQueryTest, ASweepDownFindsTheTerrain) {
    // A 10 m square rising 5 m along x: a slope of 26.6 degrees.
    terrain("Ground", {-5, 0, -5}, {10, 5, 10}, {0, 1, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(sweep({0, 10, 0}, {0, -1, 0}, 20, hit));
    // Ground height at x = 0 is 2.5; a sphere of 0.5 on a slope of normal n touches when its
    // centre stands 0.5 / n.y above the plane.
    const float ny = 2 / std::sqrt(5.0f);
    EXPECT_NEAR(10 - hit.distance + 0.5f, 2.5f + 0.5f / ny, 0.02f);
    EXPECT_NEAR(hit.normal.y, ny, 0.01f);
    EXPECT_LT(hit.normal.x, 0);
}

// An overlap reports each collider once with the shortest way out.
TEST_F(ShapeQueryTest, PenetrationsGiveTheWayOut) {
    box(object("Floor", {0, -0.5f, 0}), {20, 1, 20});
    box(object("Wall", {1.0f, 1, 0}), {1, 2, 20});
    std::vector<Penetration> found;
    // Sunk 0.2 into the floor and 0.1 into the wall.
    ASSERT_EQ(Physics::CapsulePenetrations({0.1f, 0.3f, 0}, {0.1f, 1.3f, 0}, 0.5f, found), 2);
    for (const Penetration& p : found) {
        if (p.collider->gameObject()->name() == "Floor") {
            EXPECT_TRUE(near(p.direction, {0, 1, 0}, 1e-3f));
            EXPECT_NEAR(p.distance, 0.2f, 5e-3f);
        } else {
            EXPECT_TRUE(near(p.direction, {-1, 0, 0}, 1e-3f));
            EXPECT_NEAR(p.distance, 0.1f, 5e-3f);
        }
    }
    EXPECT_EQ(Physics::CapsulePenetrations({0, 0.6f, 0}, {0, 1.4f, 0}, 0.4f, found), 0);
}
