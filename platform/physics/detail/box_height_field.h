#pragma once
// Inside the physics library only: contacts of a box with a height field, read from the grid
// straight into the pair's one manifold. Bullet's general path builds a triangle shape, a
// wrapper and a collision algorithm for every triangle near the box, every step; this walks
// the same triangles (HeightFieldShape::forEachTriangle) and meets each with the box by
// separating axes (boxTriangleContacts).

#include <btBulletCollisionCommon.h>

namespace engine {

struct BoxHeightFieldAlgorithmFactory : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithmCreateFunc* general = nullptr; // Bullet's own, for height fields not ours

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
};

// Box against height field both ways round.
struct BoxHeightFieldAlgorithms {
    BoxHeightFieldAlgorithmFactory boxFirst, fieldFirst;
    void install(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);
};

} // namespace engine
