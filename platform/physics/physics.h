#pragma once
// Rigid-body physics on Bullet, in one include: bodies, colliders, the physics world, and
// the scene queries.

#include "engine/math/vector3.h"
#include "engine/object/layers.h"
#include "physics/collider.h"
#include "physics/physics_world.h"
#include "physics/primitive_colliders.h"
#include "physics/rigidbody.h"
#include "physics/terrain_collider.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class GameObject;

struct RaycastHit {
    float distance = 0;               // from the ray's origin, metres
    Vector3 point;                    // world
    Vector3 normal;                   // world, unit length, facing the ray
    Collider* collider = nullptr;     // what was hit
    GameObject* gameObject = nullptr; // the collider's object
    Rigidbody* rigidbody = nullptr;   // the body it moves with, if any
};

// What the shape queries look at: colliders on the mask's layers; triggers only when asked;
// never the colliders of `ignore` (the object, its descendants and everything moving with
// its rigid body), so a character's own capsule does not stop its sweeps.
struct QueryFilter {
    uint32_t layerMask = Layers::DefaultRaycastLayers;
    bool hitTriggers = false;
    const GameObject* ignore = nullptr;
};

// One collider a shape overlaps: moving the shape by direction × distance separates them.
struct Penetration {
    Collider* collider = nullptr;
    Vector3 direction; // unit length
    float distance = 0;
};

// Scene queries and settings, of the current world (World::current()).
class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Applied to every body that uses gravity; (0, -9.81, 0) by default.
    static Vector3 gravity();
    static void setGravity(Vector3 g);
    // Whether ray and line casts can hit trigger colliders (true by default).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);

    // The nearest collider on the layers of the mask that the ray meets within maxDistance.
    // The direction need not be of unit length; a zero one hits nothing. A ray that starts
    // inside a collider does not hit that collider.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                        RaycastHit& hit);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        uint32_t layerMask = Layers::DefaultRaycastLayers);
    // Whether a collider on the layers of the mask lies between the two points; the nearest
    // hit point to `from` when it does.
    static bool Linecast(Vector3 from, Vector3 to, uint32_t layerMask, Vector3& hitPoint);
    static bool Linecast(Vector3 from, Vector3 to, uint32_t layerMask, RaycastHit& hit);
    static bool Linecast(Vector3 from, Vector3 to, uint32_t layerMask = Layers::DefaultRaycastLayers);

    // Sweeps a capsule (the centres of its end spheres, and its radius) along the direction
    // and reports the first collider it would touch within maxDistance: the distance it can
    // travel, the contact point and the surface normal there, facing the capsule. A collider
    // the capsule already touches is reported at distance 0 only when the sweep moves into it,
    // so a capsule resting on a floor or against a wall can slide along it.
    static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                            float maxDistance, RaycastHit& hit, const QueryFilter& filter = {});
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                           RaycastHit& hit, const QueryFilter& filter = {});
    // Every collider the capsule overlaps now, with the way out of each; the count found.
    static int CapsulePenetrations(Vector3 point1, Vector3 point2, float radius,
                                   std::vector<Penetration>& out, const QueryFilter& filter = {});

    // Takes up transforms moved and fields changed by hand now rather than at the next step.
    static void SyncTransforms();
};

// Makes Rigidbody, BoxCollider, SphereCollider, CapsuleCollider and TerrainCollider creatable
// by name with their fields, and the "Physics.*" settings reachable. Safe to call more than once.
void registerPhysicsClasses();

} // namespace engine
