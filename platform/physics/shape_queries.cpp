// Capsule and sphere sweeps, and capsule overlaps with the way out: what a character
// controller needs to move through the world without passing through it.
#include "engine/object/game_object.h"
#include "engine/world/world.h"
#include "physics/detail/bullet_bridge.h"
#include "physics/physics.h"

#include <cmath>

namespace engine {

namespace {

// The test for one collider, from cheap to costly: trigger flag, layer, then the ignored
// hierarchy. The mask is shifted down by the layer number, so layer 3 passes with a mask of 8 (8
// >> 3 is 1) and fails with a mask of 4.
bool accepts(const Collider& c, const QueryFilter& filter) {
    if (c.isTrigger && !filter.hitTriggers) return false;
    const GameObject* object = c.gameObject();
    if (!((filter.layerMask >> object->layer()) & 1u)) return false;
    if (!filter.ignore) return true;
    if (object->isChildOf(filter.ignore)) return false;
    // A collider whose own object lies outside the ignored hierarchy is still refused when the
    // body it is attached to lies inside it.
    const Rigidbody* body = c.attachedRigidbody();
    return !(body && body->gameObject()->isChildOf(filter.ignore));
}

// Skips whole collision objects that cannot pass: static colliders by their collider, bodies
// by their own object.
bool objectMayPass(const btCollisionObject* object, const QueryFilter& filter) {
    // The user index tells what the user pointer points to, so it has to be checked before either
    // cast.
    if (object->getUserIndex() == ColliderObject)
        return accepts(*static_cast<const Collider*>(object->getUserPointer()), filter);
    if (object->getUserIndex() == BodyObject) {
        const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
        // Only the ignore rule can be settled for a whole body. Layers and trigger flags belong to
        // its single colliders, so addSingleResult puts those through accepts once the child that
        // was hit is known.
        return !(filter.ignore && body->gameObject()->isChildOf(filter.ignore));
    }
    // An object tagged as neither kind is refused, so it can neither stop a sweep nor appear among
    // the overlaps.
    return false;
}

// A capsule along the segment point1..point2: the shape and its pose at point1's end.
struct CapsuleShape {
    btCapsuleShape shape;
    btTransform pose;
    // Bullet's capsule stands along its local Y axis and is centred on its origin, hence the turn
    // from up and the midpoint as position. Its height counts only the part between the cap
    // centres: points 2 apart with radius 0.5 give a capsule 3 long in all.
    CapsuleShape(Vector3 point1, Vector3 point2, float radius)
        : shape(radius, (point2 - point1).magnitude()) {
        const Vector3 axis = point2 - point1;
        // Points closer than about 1e-6 give no usable direction, so the capsule stays unturned.
        // With equal points the height is 0 and the shape is a sphere, which SphereCast relies on.
        const Quaternion turn = axis.sqrMagnitude() > 1e-12f ? Quaternion::FromToRotation(Vector3::up(), axis)
                                                             : Quaternion::identity();
        pose = btTransform(toBt(turn), toBt((point1 + point2) * 0.5f));
    }
};

// Keeps the nearest accepted hit of a sweep. The filter is held by reference and must outlive the
// sweep.
struct SweepResult : btCollisionWorld::ConvexResultCallback {
    const QueryFilter& filter;
    Vector3 direction;
    Collider* collider = nullptr;
    Vector3 point, normal;

    SweepResult(const QueryFilter& f, Vector3 unit) : filter(f), direction(unit) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return objectMayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Without shape info the hit object has no parts and the child is -1; otherwise the index
        // tells colliderOf which part was hit.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = colliderOf(r.m_hitCollisionObject, nullptr, child);
        // Returning the fraction unchanged leaves the search range as it was, so a refused
        // collider does not hide an acceptable one behind it.
        if (!c || !accepts(*c, filter)) return m_closestHitFraction;
        // Bullet gives the normal in either frame. A local one needs only the object's rotation,
        // since a direction has no position.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface met edge-on or from behind (moving away) does not stop the sweep.
        if (n.dot(toBt(direction)) >= 0) return m_closestHitFraction;
        // Lowering the limit makes Bullet pass over later hits that are farther away, so the last
        // hit stored here is the nearest.
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        // Despite the member's name, Bullet reports the hit point of a convex sweep in world
        // space.
        point = fromBt(r.m_hitPointLocal);
        normal = fromBt(n).normalized();
        return r.m_hitFraction;
    }
};

// Collects at most one entry per collider, with the direction and distance that lead the capsule
// out. It appends to the caller's vector, which must be empty at the start.
struct OverlapResult : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    const QueryFilter& filter;
    std::vector<Penetration>& out;

    OverlapResult(const btCollisionObject* s, const QueryFilter& f, std::vector<Penetration>& o)
        : self(s), filter(f), out(o) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != self && objectMayPass(object, filter);
    }

    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet's distance is negative inside an overlap: -0.03 becomes a depth of 0.03. The next
        // test drops contacts that merely touch, and NaN with them.
        const float depth = -p.getDistance();
        if (!(depth > 0)) return 0;
        // Bullet may hand over the pair in either order, so the probe's side is found first;
        // shape, child index and the sign of the normal all depend on it.
        const bool selfFirst = a->getCollisionObject() == self;
        const btCollisionObjectWrapper* other = selfFirst ? b : a;
        Collider* c =
            colliderOf(other->getCollisionObject(), other->getCollisionShape(), selfFirst ? indexB : indexA);
        if (!c || !accepts(*c, filter)) return 0;
        // The normal points from B to A: toward the capsule when it is A.
        Vector3 away = fromBt(p.m_normalWorldOnB);
        if (!selfFirst) away = -away;
        away = away.normalized();
        // A contact whose direction comes out as zero shows no way out and is dropped.
        if (away.sqrMagnitude() == 0) return 0;
        for (Penetration& known : out)
            if (known.collider == c) {
                // Several contact points with one collider: keep the deepest.
                if (depth > known.distance) known = {c, away, depth};
                return 0;
            }
        out.push_back({c, away, depth});
        return 0;
    }
};

} // namespace

bool PhysicsWorld::capsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                               float maxDistance, const QueryFilter& filter, RaycastHit* hit) {
    const float length = direction.magnitude();
    // The comparisons are negated so that NaN is refused too. An infinite distance would put the
    // end pose at infinity, where no sweep can be computed.
    if (!(length > 0) || !(maxDistance > 0) || !(radius > 0) || !std::isfinite(length) ||
        !std::isfinite(maxDistance))
        return false;
    const Vector3 unit = direction / length;
    flush();
    CapsuleShape capsule(point1, point2, radius);
    btTransform to = capsule.pose;
    // Only the origin moves and the rotation stays, so the sweep is a pure translation.
    to.setOrigin(capsule.pose.getOrigin() + toBt(unit * maxDistance));
    SweepResult result(filter, unit);
    impl_->world.convexSweepTest(&capsule.shape, capsule.pose, to, result);
    if (!result.collider) return false;
    // The caller may pass null to learn only whether something is in the way. On a miss the hit is
    // left untouched.
    if (hit) {
        // The fraction runs over the whole path: 0.25 of a maxDistance of 8 is 2. As the direction
        // was normalised, its length does not affect the result.
        hit->distance = result.m_closestHitFraction * maxDistance;
        hit->point = result.point;
        hit->normal = result.normal;
        hit->collider = result.collider;
        hit->gameObject = result.collider->gameObject();
        hit->rigidbody = result.collider->attachedRigidbody();
    }
    return true;
}

int PhysicsWorld::capsulePenetrations(Vector3 point1, Vector3 point2, float radius, const QueryFilter& filter,
                                      std::vector<Penetration>& out) {
    out.clear();
    if (!(radius > 0)) return 0;
    flush();
    CapsuleShape capsule(point1, point2, radius);
    // The probe is not added to the world; contactTest accepts a loose object. It only points to
    // the capsule's shape, so the capsule must live until the test is done.
    btCollisionObject probe;
    probe.setCollisionShape(&capsule.shape);
    probe.setWorldTransform(capsule.pose);
    OverlapResult result(&probe, filter, out);
    impl_->world.contactTest(&probe, result);
    return static_cast<int>(out.size());
}

bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, float maxDistance,
                          RaycastHit& hit, const QueryFilter& filter) {
    PhysicsWorld* physics = PhysicsWorld::current();
    return physics && physics->capsuleCast(point1, point2, radius, direction, maxDistance, filter, &hit);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit& hit,
                         const QueryFilter& filter) {
    return CapsuleCast(origin, origin, radius, direction, maxDistance, hit, filter);
}

int Physics::CapsulePenetrations(Vector3 point1, Vector3 point2, float radius, std::vector<Penetration>& out,
                                 const QueryFilter& filter) {
    // Cleared here as well, because without a current world the call below is skipped and old
    // entries would stay beside a returned count of 0.
    out.clear();
    PhysicsWorld* physics = PhysicsWorld::current();
    return physics ? physics->capsulePenetrations(point1, point2, radius, filter, out) : 0;
}

} // namespace engine
