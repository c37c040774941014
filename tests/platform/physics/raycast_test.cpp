/*
 * Casts rays and lines into small scenes and checks which collider is reported, with its object,
 * body, point, normal and distance. What a cast finds depends on its layer mask and length, on the
 * trigger setting, and on whether changes to colliders have reached the physics world. Expected
 * distances come from the geometry: the collider's centre less its half size along the ray.
 */
#include "physics_fixture.h"

using namespace physics_test;

namespace {
class RaycastTest : public PhysicsTest {};
} // namespace

TEST_F(RaycastTest, HitsTheNearerOfTwoBoxesAndRespectsMasks) {
    GameObject* near = object("Near", {0, 0, 5});
    GameObject* far = object("Far", {0, 0, 10});
    BoxCollider* nearBox = box(near);
    BoxCollider* farBox = box(far, {2, 2, 2});
    // The far box stays on its default layer, so a mask can pick out either box.
    near->setLayer(8);

    struct Case {
        uint32_t mask;
        GameObject* expected;
        float distance;
    };
    // The near face is at 5 - 0.5 = 4.5 and the far one at 10 - 1 = 9. The last mask names a layer
    // that neither box is on.
    const Case cases[] = {
        {Layers::DefaultRaycastLayers, near, 4.5f},
        {Layers::AllLayers & ~(1u << 8), far, 9.0f},
        {1u << 8, near, 4.5f},
        {1u << 9, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The direction has length 2 on purpose: the distance must still come out in world units,
        // 4.5 and not 2.25.
        const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100, c.mask, hit);
        ASSERT_EQ(found, c.expected != nullptr) << "mask " << c.mask;
        if (!found) continue;
        EXPECT_EQ(hit.gameObject, c.expected);
        EXPECT_EQ(hit.collider, c.expected == near ? static_cast<Collider*>(nearBox) : farBox);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The local variable near hides the helper of the same name, hence the qualified call.
        EXPECT_TRUE(physics_test::near(hit.point, {0, 0, c.distance}, 1e-3f));
        EXPECT_TRUE(physics_test::near(hit.normal, {0, 0, -1}, 1e-3f));
        EXPECT_EQ(hit.rigidbody, nullptr);
    }

    // Too short a ray, the "Ignore Raycast" layer, and line casts.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 4.4f));
    near->setLayer(Layers::IgnoreRaycast);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), Physics::Infinity,
                                 Layers::DefaultRaycastLayers, hit));
    EXPECT_EQ(hit.gameObject, far);
    Vector3 point;
    // The line ends at 8.9, just before the far box's face at 9, and the mask skips the near box.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 8.9f}, Layers::DefaultRaycastLayers, point));
    // Cast from behind, the line meets the far box's back face first, at 10 + 1 = 11.
    ASSERT_TRUE(Physics::Linecast({0, 0, 20}, {0, 0, 0}, Layers::AllLayers, point));
    EXPECT_TRUE(physics_test::near(point, {0, 0, 11}, 1e-3f));
}

TEST_F(RaycastTest, FindsEachColliderOfABodyAndTheBodyItMovesWith) {
    Rigidbody* rb = body("Helicopter", {0, 0, 0});
    box(rb->gameObject(), {2, 2, 2});
    GameObject* tail = object("Tail", {0, 0, -6}, rb->gameObject());
    auto* boom = tail->addComponent<CapsuleCollider>();
    // Direction 2 lays the capsule along z, so its top is at its radius, 0.5, and a ray from y 10
    // travels 9.5. Standing upright it would reach up to 2.
    boom->direction = 2;
    boom->radius = 0.5f;
    boom->height = 4;
    tail->setLayer(9);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, -6}, Vector3::down(), 20, Layers::AllLayers, hit));
    EXPECT_EQ(hit.collider, boom);
    // The tail has no Rigidbody of its own, so the hit names the one on its parent.
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // With the tail masked out nothing is left below z -6, as the body's box only spans z -1 to 1.
    EXPECT_FALSE(Physics::Raycast({0, 10, -6}, Vector3::down(), 20, ~(1u << 9)));
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), 20, ~(1u << 9), hit));
    EXPECT_EQ(hit.gameObject, rb->gameObject());

    // Rays from inside a collider pass out of it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::up(), 20));
}

TEST_F(RaycastTest, TriggersAreHitUnlessTurnedOff) {
    auto* zone = object("Zone", {0, 0, 5})->addComponent<SphereCollider>();
    zone->isTrigger = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 10, Layers::AllLayers, hit));
    // The radius was left at its default, which this distance shows to be 0.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    Physics::setQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 10));
}

TEST_F(RaycastTest, SeesChangesMadeByHandAfterTheNextStep) {
    GameObject* crate = object("Crate", {0, 0, 5});
    BoxCollider* b = box(crate);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 10));

    crate->transform().setPosition({0, 0, 50});
    steps(1);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 10));

    // Centred at z 50 and 90 long, the box now reaches from 5 to 95. SyncTransforms makes the
    // change visible without running a step.
    b->size = {1, 1, 90};
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 10, Layers::AllLayers, hit));
    EXPECT_NEAR(hit.distance, 5, 1e-3f);

    crate->setActive(false);
    // Deactivating the object takes effect at once, with neither a step nor a sync.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 100));
}

TEST_F(RaycastTest, ADisabledColliderIsNotHitUntilEnabledAgain) {
    BoxCollider* wall = box(object("Wall", {0, 0, 5}));
    Rigidbody* rb = body("Cart", {0, 0, 10});
    BoxCollider* cart = box(rb->gameObject());
    const FieldInfo* enabled = BoxCollider::staticType().findField("enabled");
    ASSERT_NE(enabled, nullptr) << "colliders have the field scene files and scripts use";

    RaycastHit hit;
    wall->setEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 20, Layers::AllLayers, hit));
    EXPECT_EQ(hit.collider, cart);
    enabled->set(*cart, Value(false)); // a body's own collider too
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 20));
    EXPECT_FALSE(enabled->get(*cart).as<bool>());

    // Writing the field must put the collider back into queries just as setEnabled does, not
    // merely store a flag.
    enabled->set(*wall, Value(true));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 20, Layers::AllLayers, hit));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_TRUE(wall->isActiveAndEnabled());
}
