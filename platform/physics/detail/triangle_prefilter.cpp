/*
 * Puts a plane test ahead of Bullet's contact search for capsule-triangle pairs. install remembers
 * Bullet's own factory and registers this one in its place; each algorithm made here then runs the
 * plane test and passes the pair on only if it could be in contact. The wrapped algorithm is
 * created on first need, so a pair that stays apart never pays for one.
 */
#include "physics/detail/triangle_prefilter.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <new>

namespace engine {

namespace {

// Whether the convex lies wholly on one side of the triangle's plane, farther than `reach`.
bool apart(const btCollisionObjectWrapper* convexWrap, const btCollisionObjectWrapper* triangleWrap,
           btScalar reach) {
    // These casts rely on the order registered in install: the capsule first, the triangle second.
    const auto* convex = static_cast<const btConvexShape*>(convexWrap->getCollisionShape());
    const auto* triangle = static_cast<const btTriangleShape*>(triangleWrap->getCollisionShape());
    const btTransform& tt = triangleWrap->getWorldTransform();
    const btVector3 a = tt * triangle->m_vertices1[0], b = tt * triangle->m_vertices1[1],
                    c = tt * triangle->m_vertices1[2];
    btVector3 n = (b - a).cross(c - a);
    const btScalar length = n.length();
    // A triangle with almost no area has no usable normal, so the full search decides.
    if (length < SIMD_EPSILON) return false;
    n /= length;
    const btTransform& ct = convexWrap->getWorldTransform();
    const btMatrix3x3& basis = ct.getBasis();
    const btScalar plane = n.dot(a);
    // The transposed basis turns the world direction into the capsule's frame, where the support
    // point is found. That point is the capsule's deepest against the normal; if even it is beyond
    // reach in front, the whole capsule is.
    const btScalar lowest = n.dot(ct * convex->localGetSupportingVertex(basis.transpose() * -n)) - plane;
    if (lowest > reach) return true;
    const btScalar highest = n.dot(ct * convex->localGetSupportingVertex(basis.transpose() * n)) - plane;
    return highest < -reach;
}

class PrefilteredAlgorithm : public btCollisionAlgorithm {
public:
    PrefilteredAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                         btCollisionAlgorithmCreateFunc* inner)
        : btCollisionAlgorithm(info), info_(info), innerFunc_(inner) {}

    ~PrefilteredAlgorithm() override {
        if (inner_) {
            // The memory came from the dispatcher, so the destructor is called by hand and the
            // block given back there; delete would be wrong.
            inner_->~btCollisionAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(inner_);
        }
    }

    void processCollision(const btCollisionObjectWrapper* convex, const btCollisionObjectWrapper* triangle,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override {
        const btPersistentManifold* manifold = result->getPersistentManifold();
        // With a breaking threshold of 0.02 and no extra closest-point distance, reach is 0.021,
        // so a capsule 0.05 above the plane is skipped.
        const btScalar reach = (manifold ? manifold->getContactBreakingThreshold() : btScalar(0)) +
                               result->m_closestPointDistanceThreshold + btScalar(1e-3);
        if (apart(convex, triangle, reach)) return;
        if (!inner_) inner_ = innerFunc_->CreateCollisionAlgorithm(info_, convex, triangle);
        if (inner_) inner_->processCollision(convex, triangle, dispatchInfo, result);
    }

    btScalar calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b, const btDispatcherInfo& info,
                                   btManifoldResult* result) override {
        // A fraction of 1 means the whole step is free of impact.
        return inner_ ? inner_->calculateTimeOfImpact(a, b, info, result) : btScalar(1);
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (inner_) inner_->getAllContactManifolds(manifolds);
    }

private:
    // A copy, because the inner algorithm may be created long after the constructor's argument is
    // gone.
    btCollisionAlgorithmConstructionInfo info_;
    btCollisionAlgorithmCreateFunc* innerFunc_;
    btCollisionAlgorithm* inner_ = nullptr;
};

} // namespace

btCollisionAlgorithm* TrianglePrefilter::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                  const btCollisionObjectWrapper*,
                                                                  const btCollisionObjectWrapper*) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(PrefilteredAlgorithm));
    return new (memory) PrefilteredAlgorithm(info, inner);
}

void TrianglePrefilter::install(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config) {
    // Taken from the configuration, which registering leaves unchanged, so inner never becomes
    // this factory, even if install runs twice. The dispatcher keeps the pointer to this object.
    inner = config.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE);
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE, this);
}

} // namespace engine
