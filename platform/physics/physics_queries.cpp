// Ray and line casts, and the global settings.
#include "engine/object/game_object.h"
#include "engine/world/world.h"
#include "physics/detail/bullet_bridge.h"
#include "physics/physics.h"

#include <cmath>

namespace engine {

namespace {
// Rays longer than this are cut at the bounds of everything in the world, so that the hit
// fraction keeps its precision.
constexpr float LongRay = 1e5f;
// Widens the world's bounds on each side before a long ray is cut, so the cut end lies well past
// the outermost surfaces: bounds from x = -50 to 50 count as -150 to 150.
constexpr float BoundsMargin = 100;

// Every collision object whose bounds the ray crosses, each of its colliders tested exactly.
struct RayQuery : btBroadphaseRayCallback {
    // The direction has unit length, so every distance here is in world units along the ray. best
    // starts at the reach and shrinks as closer hits turn up; it stands for a hit only once
    // collider is set.
    Vector3 origin, direction;
    uint32_t mask;
    bool triggers;
    float best;
    Collider* collider = nullptr;
    Vector3 normal;

    RayQuery(Vector3 o, Vector3 unit, float reach, uint32_t layerMask, bool hitTriggers)
        : origin(o), direction(unit), mask(layerMask), triggers(hitTriggers), best(reach) {
        // Bullet's box test reads the inverse direction and its signs. An axis the ray does not
        // move along gets a huge inverse instead of a division by zero: direction (0, -1, 0) gives
        // -1 and sign 1 for y, the large value and sign 0 for x and z.
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = unit[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / unit[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = reach;
    }

    // A mask of 8 accepts layer 3 only, since 8 >> 3 leaves the lowest bit set. The layer must be
    // below 32 for the shift to be defined.
    bool accepts(const Collider& c) const {
        if (c.isTrigger && !triggers) return false;
        return (mask >> c.gameObject()->layer()) & 1u;
    }

    // Takes the ray into the shape's frame instead of moving the shape. The pose only turns and
    // shifts, so lengths survive and t can be compared between colliders.
    void test(const ColliderState& c, const btTransform& pose) {
        if (!accepts(*c.owner)) return;
        const btTransform back = pose.inverse();
        const Vector3 o = fromBt(back * toBt(origin));
        const Vector3 d = fromBt(back.getBasis() * toBt(direction));
        float t;
        Vector3 n;
        // The first hit counts even at exactly the full reach; later ones must be strictly closer,
        // so of two equal distances the one tested first stays.
        if (rayHit(c.ray, o, d, best, t, n) && (t < best || !collider)) {
            best = t;
            collider = c.owner;
            normal = fromBt(pose.getBasis() * toBt(n));
        }
    }

    // Called by the broadphase for each candidate. The user index tells what the user pointer is,
    // a Collider placed on its own or a Rigidbody, so it must be checked before the cast.
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == ColliderObject) {
            const auto* c = static_cast<const Collider*>(object->getUserPointer());
            if (c->state()) test(*c->state(), object->getWorldTransform());
        } else if (object->getUserIndex() == BodyObject) {
            const BodyState* b = static_cast<const Rigidbody*>(object->getUserPointer())->state();
            if (!b) return true;
            for (size_t i = 0; i < b->solids.size(); ++i) {
                // Child i of the compound is the shape of solids[i], so both lists must keep the
                // same order. Without a compound the solid takes the body object's pose as it is.
                const btTransform child = b->compound ? b->compound->getChildTransform(static_cast<int>(i))
                                                      : btTransform::getIdentity();
                test(*b->solids[i], object->getWorldTransform() * child);
            }
        }
        return true;
    }
};

// Distance along the ray at which it leaves the box, or a negative number when it misses.
float exitDistance(Vector3 origin, Vector3 direction, Vector3 low, Vector3 high) {
    // Narrows the span [near, far] by one pair of planes per axis. From the origin along +x, a box
    // from (10, -5, -5) to (20, 5, 5) gives near 10 and far 20, so 20 is returned. Because near
    // starts at 0, a box wholly behind the origin ends with near > far and counts as a miss.
    float near = 0, far = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these planes never crosses them: it is outside for good or the axis
        // sets no limit.
        if (std::fabs(direction[i]) < 1e-12f) {
            if (origin[i] < low[i] || origin[i] > high[i]) return -1;
            continue;
        }
        float t0 = (low[i] - origin[i]) / direction[i];
        float t1 = (high[i] - origin[i]) / direction[i];
        // Going in the negative direction, the ray meets the high plane first.
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return -1;
    }
    return far;
}

} // namespace

bool PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                           RaycastHit* hit) {
    const float length = direction.magnitude();
    // The negated comparisons also turn away NaN, which a test such as length <= 0 would let
    // through. An infinite maxDistance is allowed and is cut below.
    if (!(length > 0) || !(maxDistance > 0) || !std::isfinite(length)) return false;
    const Vector3 unit = direction / length;
    // Places waiting colliders first, so that the bounds read below take them in.
    flush();
    float reach = maxDistance;
    if (reach > LongRay) {
        btVector3 low, high;
        impl_->broadphase.getBroadphaseAabb(low, high);
        const Vector3 margin{BoundsMargin, BoundsMargin, BoundsMargin};
        const float out = exitDistance(origin, unit, fromBt(low) - margin, fromBt(high) + margin);
        // A miss of the widened bounds means there is nothing to hit, so the broadphase is not
        // asked.
        if (out <= 0) return false;
        reach = std::min(reach, out);
    }
    RayQuery result(origin, unit, reach, layerMask, queriesHitTriggers_);
    impl_->broadphase.rayTest(toBt(origin), toBt(origin + unit * reach), result);
    if (!result.collider) return false;
    if (hit) {
        // Measured along the unit direction, so the length of the caller's vector has no effect:
        // direction (0, 0, 2) and a surface 5 units away give 5.
        hit->distance = result.best;
        hit->point = origin + unit * result.best;
        hit->normal = result.normal.normalized();
        hit->collider = result.collider;
        hit->gameObject = result.collider->gameObject();
        hit->rigidbody = result.collider->attachedRigidbody();
    }
    return true;
}

// The settings of the current world's physics world; the defaults before it exists, and setting
// them without a world does nothing.
Vector3 Physics::gravity() {
    const PhysicsWorld* physics = PhysicsWorld::current();
    return physics ? physics->gravity() : PhysicsWorld::DefaultGravity;
}
void Physics::setGravity(Vector3 g) {
    // Goes through service, which yields a reference, because current() may still be null in a
    // world without physics.
    if (World* world = World::current()) world->service<PhysicsWorld>().setGravity(g);
}
bool Physics::queriesHitTriggers() {
    const PhysicsWorld* physics = PhysicsWorld::current();
    // True without a physics world, the same as the default of queriesHitTriggers_.
    return !physics || physics->queriesHitTriggers();
}
void Physics::setQueriesHitTriggers(bool hit) {
    if (World* world = World::current()) world->service<PhysicsWorld>().setQueriesHitTriggers(hit);
}

// On false, hit keeps what it held before, since raycast fills it only after finding a collider.
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit) {
    PhysicsWorld* physics = PhysicsWorld::current();
    return physics && physics->raycast(origin, direction, maxDistance, layerMask, &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask) {
    PhysicsWorld* physics = PhysicsWorld::current();
    return physics && physics->raycast(origin, direction, maxDistance, layerMask, nullptr);
}

// Raycast normalizes the line itself, so its length serves only as the range: (0, 0, 0) to (3, 4,
// 0) casts 5 units. Two equal points give false.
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
    if (PhysicsWorld* physics = PhysicsWorld::current()) physics->syncTransforms();
}

} // namespace engine
