/*
 * Checks that the physics classes can be created and configured purely by name, the way scene data
 * does it. It looks up each class and field in the type registry, then builds a body through those
 * lookups alone and steps it to see that the values took hold.
 */
#include "physics_fixture.h"

using namespace physics_test;

namespace {
class PhysicsRegistrationTest : public PhysicsTest {};
} // namespace

// Scene files name these classes and fields; a body built through them behaves as set.
TEST_F(PhysicsRegistrationTest, ClassesAndFieldsAreReachableByTheirSceneNames) {
    registerPhysicsClasses(); // a second time is harmless
    const std::vector<std::pair<const char*, std::vector<const char*>>> classes = {
        {"Rigidbody",
         {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints", "interpolation",
          "collisionDetectionMode", "centerOfMass", "inertiaTensor", "inertiaTensorRotation", "velocity",
          "angularVelocity"}},
        {"BoxCollider", {"isTrigger", "center", "size"}},
        {"SphereCollider", {"isTrigger", "center", "radius"}},
        {"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
        {"TerrainCollider", {"isTrigger", "heightmap", "heights", "resolution", "size"}},
    };
    for (const auto& [name, fields] : classes) {
        const TypeInfo* type = TypeInfo::findByName(name);
        // A null type would crash the field lookups below, so a failure here ends the test.
        ASSERT_TRUE(type && type->canCreate()) << name;
        for (const char* field : fields) EXPECT_TRUE(type->findField(field)) << name << "." << field;
    }
    ASSERT_TRUE(findStaticField("Physics.gravity"));
    ASSERT_TRUE(findStaticField("Physics.queriesHitTriggers"));

    // As a scene load does it: fields first, then the object wakes.
    GameObject* o = object("Airframe", {0, 10, 0});
    // While the object is inactive the component does not wake, so the fields are in place before
    // the body starts.
    o->setActive(false);
    Component* rb = o->addComponent(*TypeInfo::findByName("Rigidbody"));
    const TypeInfo& t = rb->type();
    t.findField("mass")->set(*rb, Value(2.0f));
    t.findField("centerOfMass")->set(*rb, Value(Vector3{0, -0.5f, 1}));
    t.findField("inertiaTensor")->set(*rb, Value(Vector3{3, 4, 5}));
    t.findField("velocity")->set(*rb, Value(Vector3{1, 0, 0}));
    t.findField("useGravity")->set(*rb, Value(false));
    // The enum field accepts a plain integer; 2 must arrive as Extrapolate.
    t.findField("interpolation")->set(*rb, Value(2));
    o->setActive(true);
    steps(1);
    auto* body = static_cast<Rigidbody*>(rb);
    EXPECT_EQ(body->interpolation, RigidbodyInterpolation::Extrapolate);
    EXPECT_TRUE(near(body->centerOfMass(), {0, -0.5f, 1}, 1e-6f));
    EXPECT_TRUE(near(body->inertiaTensor(), {3, 4, 5}, 1e-6f));
    // One step of 0.02 s at 1 m/s moves x by 0.02, and y stays at 10 because gravity was turned
    // off by name.
    EXPECT_TRUE(near(body->transform().position(), {0.02f, 10, 0}, 1e-5f));
    EXPECT_TRUE(near(t.findField("velocity")->get(*rb).as<Vector3>(), {1, 0, 0}, 1e-6f));
}
