#pragma once
// Inside the physics library only: a cheap test in front of Bullet's general convex-triangle
// contact search. A capsule is checked against each nearby triangle's plane first; when it
// lies wholly on one side, beyond the contact distance, the iterative search is skipped. The
// contacts found are the same; a body resting on a height field meets several triangles each
// step and touches one or two. (Boxes against a height field have their own search, box_height_field.h.)

#include <btBulletCollisionCommon.h>

namespace engine {

struct TrianglePrefilter : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithmCreateFunc* inner = nullptr; // Bullet's own convex-convex search

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* convex,
                                                   const btCollisionObjectWrapper* triangle) override;

    // Puts the test in front of capsule-triangle pairs.
    void install(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);
};

} // namespace engine
