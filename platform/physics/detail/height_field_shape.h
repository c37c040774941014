#pragma once
// Inside the physics library only: Bullet's height field with a tighter triangle walk for
// contacts. Bullet visits one extra ring of cells around each query box and builds every
// triangle there; this visits only the cells the box covers, and skips those whose heights
// all lie above or below it. The triangles, their corners and their order are Bullet's.

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <vector>

namespace engine {

class HeightFieldShape : public btHeightfieldTerrainShape {
public:
    // heights: columns × rows samples in 0..1, row by row, kept alive by the caller.
    HeightFieldShape(int columns, int rows, const std::vector<float>& heights);

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;

private:
    const std::vector<float>& heights_;
};

} // namespace engine
