#pragma once
// The physics world: one per engine world, created on first use by the components. It steps
// once per physics step of the engine, after the behaviours' fixedUpdate, with exactly the
// engine's step and no sub-steps of its own:
//   1. colliders and bodies take up what changed by hand: moved, reparented or resized
//      transforms, fields, centres of mass, new and removed components;
//   2. the forces added since the last step, gravity and drag change the velocities;
//   3. the simulation advances one step;
//   4. the new poses go to the transforms of the dynamic bodies;
//   5. trigger contacts are delivered (see below).
// Ray casts see the world as of the last step, plus components added since; SyncTransforms
// takes up hand-made changes at once.
//
// Triggers: a pair of colliders where at least one is a trigger and at least one moves with a
// rigid body (kinematic ones too), overlapping after the step. Each step, in this order, every
// pair that ended gets onTriggerExit, every new pair onTriggerEnter and every continuing pair
// onTriggerStay; each call goes to the active and enabled behaviours of both objects, with
// the other collider as the argument, pairs in the order their colliders were enabled. When a
// collider of a pair is disabled, deactivated or destroyed, the behaviours of the other object
// get onTriggerExit at once (the leaving side gets nothing more), and no stay follows.

#include "engine/math/vector3.h"
#include "engine/world/world.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
struct RaycastHit;
struct QueryFilter;
struct Penetration;

class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // The current world's physics world, or null before one exists (what Physics' queries use).
    static PhysicsWorld* current();

    void fixedStep(float step) override;

    // Nearest hit along the ray within maxDistance on the layers of the mask.
    bool raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask, RaycastHit* hit);
    void syncTransforms();
    // The swept capsule and its overlaps (shape_queries.cpp); see Physics::CapsuleCast.
    bool capsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, float maxDistance,
                     const QueryFilter& filter, RaycastHit* hit);
    int capsulePenetrations(Vector3 point1, Vector3 point2, float radius, const QueryFilter& filter,
                            std::vector<Penetration>& out);
    int stepCount() const { return steps_; }

    // This world's settings, which Physics::gravity and Physics::queriesHitTriggers reach.
    static constexpr Vector3 DefaultGravity{0, -9.81f, 0};
    Vector3 gravity() const { return gravity_; }
    void setGravity(Vector3 g) { gravity_ = g; }
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // ---- Used by the components.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    // Places new colliders and rebuilds changed bodies now (mass properties are read through it).
    void flush();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    int steps_ = 0;
    Vector3 gravity_ = DefaultGravity;
    bool queriesHitTriggers_ = true;
};

} // namespace engine
