#pragma once
// Inside the physics library only: Bullet's height field with a tighter triangle walk for
// contacts. Bullet visits one extra ring of cells around each query box and builds every
// triangle there; this visits only the cells the box covers, and skips those whose heights
// all lie above or below it. The triangles, their corners and their order are Bullet's.

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

class HeightFieldShape : public btHeightfieldTerrainShape {
public:
    // heights: columns × rows samples in 0..1, row by row, kept alive by the caller.
    HeightFieldShape(int columns, int rows, const std::vector<float>& heights);

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;

    // fn(corners, partId, triangleIndex) for each triangle that may meet the box (in the
    // shape's own space), as processAllTriangles hands them on.
    template <class F> void forEachTriangle(const btVector3& aabbMin, const btVector3& aabbMax, F&& fn) const;

private:
    const std::vector<float>& heights_;
};

template <class F>
void HeightFieldShape::forEachTriangle(const btVector3& aabbMin, const btVector3& aabbMax, F&& fn) const {
    const btVector3& s = m_localScaling;
    // The query box in grid units, from the grid's corner.
    const btScalar x0 = aabbMin.x() / s.x() + m_width / 2, x1 = aabbMax.x() / s.x() + m_width / 2;
    const btScalar z0 = aabbMin.z() / s.z() + m_length / 2, z1 = aabbMax.z() / s.z() + m_length / 2;
    const btScalar low = aabbMin.y() / s.y() + m_localOrigin.y(),
                   high = aabbMax.y() / s.y() + m_localOrigin.y();
    const int cellsX = m_heightStickWidth - 1, cellsZ = m_heightStickLength - 1;
    const int startX = std::max(0, static_cast<int>(std::floor(x0))),
              endX = std::min(cellsX - 1, static_cast<int>(std::floor(x1)));
    const int startZ = std::max(0, static_cast<int>(std::floor(z0))),
              endZ = std::min(cellsZ - 1, static_cast<int>(std::floor(z1)));
    const size_t width = static_cast<size_t>(m_heightStickWidth);
    // A sample's place in the shape's space, as Bullet's getVertex gives it (y up, centred).
    const btScalar left = -m_width / 2, front = -m_length / 2, base = -m_localOrigin.y();
    auto corner = [&](int x, int z, btScalar height) {
        return btVector3((left + static_cast<btScalar>(x)) * s.x(), (base + height) * s.y(),
                         (front + static_cast<btScalar>(z)) * s.z());
    };
    btVector3 v[3];
    for (int z = startZ; z <= endZ; ++z) {
        const float* row = heights_.data() + static_cast<size_t>(z) * width;
        for (int x = startX; x <= endX; ++x) {
            const btScalar a = row[x], b = row[x + width], c = row[x + 1], d = row[x + 1 + width];
            if (std::max({a, b, c, d}) < low || std::min({a, b, c, d}) > high) continue;
            v[0] = corner(x, z, a);
            v[1] = corner(x, z + 1, b);
            v[2] = corner(x + 1, z, c);
            fn(v, 2 * x, z);
            v[0] = corner(x + 1, z, c);
            v[1] = corner(x, z + 1, b);
            v[2] = corner(x + 1, z + 1, d);
            fn(v, 2 * x + 1, z);
        }
    }
}

} // namespace engine
