/*
 * Gives Bullet its contacts between boxes and height fields. install registers a factory for each
 * order of the two shapes; a factory builds the algorithm here for a HeightFieldShape and passes
 * other terrain to Bullet's own. In each step processCollision walks the triangles near the box
 * and adds their contacts to the one manifold that the algorithm holds for its whole life.
 */
#include "physics/detail/box_height_field.h"

#include "physics/detail/box_triangle.h"
#include "physics/detail/height_field_shape.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>

#include <new>

namespace engine {

namespace {

class BoxHeightFieldAlgorithm : public btActivatingCollisionAlgorithm {
public:
    BoxHeightFieldAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                            const btCollisionObjectWrapper* box, const btCollisionObjectWrapper* field)
        : btActivatingCollisionAlgorithm(info, box, field),
          manifold_(m_dispatcher->getNewManifold(box->getCollisionObject(), field->getCollisionObject())) {}

    ~BoxHeightFieldAlgorithm() override { m_dispatcher->releaseManifold(manifold_); }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo&, btManifoldResult* result) override {
        // The constructor is always handed the box first, but here the two come in the pair's own
        // order, so the shape type tells them apart.
        const bool boxFirst = body0->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
        const btCollisionObjectWrapper* boxWrap = boxFirst ? body0 : body1;
        const btCollisionObjectWrapper* fieldWrap = boxFirst ? body1 : body0;
        const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
        const auto* field = static_cast<const HeightFieldShape*>(fieldWrap->getCollisionShape());

        result->setPersistentManifold(manifold_);
        // In the field's own space, as Bullet's convex-concave search takes the box's bounds.
        const btTransform& fieldPose = fieldWrap->getWorldTransform();
        const btTransform boxInField = fieldPose.inverseTimes(boxWrap->getWorldTransform());
        btVector3 low, high;
        box->getAabb(boxInField, low, high);
        // Widens the search so that triangles just outside the box's bounds, but near enough for a
        // contact, are still visited.
        const btVector3 margin(field->getMargin() + result->m_closestPointDistanceThreshold,
                               field->getMargin() + result->m_closestPointDistanceThreshold,
                               field->getMargin() + result->m_closestPointDistanceThreshold);
        const btVector3 half = box->getHalfExtentsWithMargin();
        // Contacts are kept up to this gap, so a point can exist shortly before the surfaces
        // touch.
        const btScalar reach =
            manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
        // The triangle's ids go on the field's side of the pair, as Bullet's own walk sets them.
        const bool fieldIsA = result->getBody0Internal() == fieldWrap->getCollisionObject();
        field->forEachTriangle(
            low - margin, high + margin, [&](const btVector3* corners, int part, int index) {
                BoxTriangleContact contacts[8];
                const int count = boxTriangleContacts(half, boxInField, corners, reach, contacts);
                if (count == 0) return;
                if (fieldIsA)
                    result->setShapeIdentifiersA(part, index);
                else
                    result->setShapeIdentifiersB(part, index);
                // Contacts arrive in the field's space. The normal is only rotated, the point is
                // moved as well, and the depth needs no change because the pose has no scale.
                for (int i = 0; i < count; ++i)
                    result->addContactPoint(fieldPose.getBasis() * contacts[i].normal,
                                            fieldPose * contacts[i].point, contacts[i].depth);
            });
        // Brings points kept from earlier steps up to date with the present poses and drops those
        // that have come apart, even when no triangle was met.
        result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // 1 means the whole step: this pair never shortens a motion.
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(manifold_); }

private:
    btPersistentManifold* manifold_;
};

} // namespace

btCollisionAlgorithm*
BoxHeightFieldAlgorithmFactory::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                         const btCollisionObjectWrapper* body0,
                                                         const btCollisionObjectWrapper* body1) {
    const btCollisionObjectWrapper* fieldWrap = m_swapped ? body0 : body1;
    // Bullet's own height field has the same shape type, so only the cast tells ours from it.
    if (!dynamic_cast<const HeightFieldShape*>(fieldWrap->getCollisionShape()))
        return general->CreateCollisionAlgorithm(info, body0, body1);
    // The memory comes from the dispatcher because Bullet destroys the algorithm and gives the
    // memory back there; plain new would not match that.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxHeightFieldAlgorithm));
    return m_swapped ? new (memory) BoxHeightFieldAlgorithm(info, body1, body0)
                     : new (memory) BoxHeightFieldAlgorithm(info, body0, body1);
}

// The dispatcher keeps pointers to both factories, so this object must stay in place for as long
// as the dispatcher is used. m_swapped marks the one whose first body is the field.
void BoxHeightFieldAlgorithms::install(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config) {
    fieldFirst.m_swapped = true;
    boxFirst.general = config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, TERRAIN_SHAPE_PROXYTYPE);
    fieldFirst.general = config.getCollisionAlgorithmCreateFunc(TERRAIN_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TERRAIN_SHAPE_PROXYTYPE, &boxFirst);
    dispatcher.registerCollisionCreateFunc(TERRAIN_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &fieldFirst);
}

} // namespace engine
