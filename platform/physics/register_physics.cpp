/*
 * Registers the physics components and offers two physics settings as static fields. Their
 * accessors call Physics on each use, so they follow whichever world is current.
 */
#include "physics/physics.h"

#include "engine/world/engine_classes.h"

namespace engine {

void registerPhysicsClasses() {
    // The engine's classes come first, and Collider comes before the box, sphere and capsule that
    // derive from it.
    registerEngineClasses();
    registerClass<Collider>();
    registerClass<Rigidbody>();
    registerClass<BoxCollider>();
    registerClass<SphereCollider>();
    registerClass<CapsuleCollider>();
    registerClass<TerrainCollider>();

    StaticFieldInfo gravity;
    gravity.name = "Physics.gravity";
    gravity.type = ValueType::Vector3;
    gravity.get = [](int) { return Value(Physics::gravity()); };
    // Without a current world this changes nothing, and the getter gives the default gravity.
    gravity.set = [](int, const Value& v) { Physics::setGravity(v.as<Vector3>()); };
    addStaticField(std::move(gravity));

    StaticFieldInfo triggers;
    triggers.name = "Physics.queriesHitTriggers";
    triggers.type = ValueType::Bool;
    triggers.get = [](int) { return Value(Physics::queriesHitTriggers()); };
    triggers.set = [](int, const Value& v) { Physics::setQueriesHitTriggers(v.toBool()); };
    addStaticField(std::move(triggers));
}

} // namespace engine
