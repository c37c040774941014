// Ray and line casts, and the global settings.
#include "engine/game_object.h"
#include "engine/world.h"
#include "physics/bullet_bridge.h"
#include "physics/physics.h"

#include <cmath>

namespace engine {

namespace {
Vector3 gravitySetting{0, -9.81f, 0};
bool hitTriggersSetting = true;

// Rays longer than this are cut at the bounds of everything in the world, so that the hit
// fraction keeps its precision.
constexpr float LongRay = 1e5f;
constexpr float BoundsMargin = 100;

struct NearestHit : btCollisionWorld::ClosestRayResultCallback {
    uint32_t mask;
    bool triggers;
    Collider* collider = nullptr;

    NearestHit(const btVector3& from, const btVector3& to, uint32_t layerMask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), mask(layerMask), triggers(hitTriggers) {}

    bool accepts(const Collider& c) const {
        if (c.isTrigger && !triggers) return false;
        return (mask >> c.gameObject()->layer()) & 1u;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == ColliderObject)
            return accepts(*static_cast<Collider*>(object->getUserPointer()));
        return object->getUserIndex() == BodyObject; // its colliders are told apart per hit
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = colliderOf(r.m_collisionObject, nullptr, child);
        if (!c || !accepts(*c)) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

// Distance along the ray at which it leaves the box, or a negative number when it misses.
float exitDistance(Vector3 origin, Vector3 direction, Vector3 low, Vector3 high) {
    float near = 0, far = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(direction[i]) < 1e-12f) {
            if (origin[i] < low[i] || origin[i] > high[i]) return -1;
            continue;
        }
        float t0 = (low[i] - origin[i]) / direction[i];
        float t1 = (high[i] - origin[i]) / direction[i];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return -1;
    }
    return far;
}

PhysicsWorld* currentPhysics() {
    World* world = World::current();
    return world ? world->findService<PhysicsWorld>() : nullptr;
}
} // namespace

bool PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                           RaycastHit* hit) {
    const float length = direction.magnitude();
    if (!(length > 0) || !(maxDistance > 0) || !std::isfinite(length)) return false;
    const Vector3 unit = direction / length;
    flush();
    float reach = maxDistance;
    if (reach > LongRay) {
        btVector3 low, high;
        impl_->broadphase.getBroadphaseAabb(low, high);
        const Vector3 margin{BoundsMargin, BoundsMargin, BoundsMargin};
        const float out = exitDistance(origin, unit, fromBt(low) - margin, fromBt(high) + margin);
        if (out <= 0) return false;
        reach = std::min(reach, out);
    }
    const btVector3 from = toBt(origin), to = toBt(origin + unit * reach);
    NearestHit result(from, to, layerMask, Physics::queriesHitTriggers());
    impl_->world.rayTest(from, to, result);
    if (!result.hasHit() || !result.collider) return false;
    if (hit) {
        hit->distance = static_cast<float>(result.m_closestHitFraction) * reach;
        hit->point = origin + unit * hit->distance;
        hit->normal = fromBt(result.m_hitNormalWorld).normalized();
        hit->collider = result.collider;
        hit->gameObject = result.collider->gameObject();
        hit->rigidbody = result.collider->attachedRigidbody();
    }
    return true;
}

Vector3 Physics::gravity() {
    return gravitySetting;
}
void Physics::setGravity(Vector3 g) {
    gravitySetting = g;
}
bool Physics::queriesHitTriggers() {
    return hitTriggersSetting;
}
void Physics::setQueriesHitTriggers(bool hit) {
    hitTriggersSetting = hit;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit) {
    PhysicsWorld* physics = currentPhysics();
    return physics && physics->raycast(origin, direction, maxDistance, layerMask, &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask) {
    PhysicsWorld* physics = currentPhysics();
    return physics && physics->raycast(origin, direction, maxDistance, layerMask, nullptr);
}

bool Physics::Linecast(Vector3 from, Vector3 to, uint32_t layerMask, RaycastHit& hit) {
    const Vector3 line = to - from;
    const float length = line.magnitude();
    return length > 0 && Raycast(from, line, length, layerMask, hit);
}

bool Physics::Linecast(Vector3 from, Vector3 to, uint32_t layerMask, Vector3& hitPoint) {
    RaycastHit hit;
    if (!Linecast(from, to, layerMask, hit)) return false;
    hitPoint = hit.point;
    return true;
}

bool Physics::Linecast(Vector3 from, Vector3 to, uint32_t layerMask) {
    RaycastHit hit;
    return Linecast(from, to, layerMask, hit);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* physics = currentPhysics()) physics->syncTransforms();
}

} // namespace engine
