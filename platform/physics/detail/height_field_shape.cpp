/*
 * Hands Bullet the height-field triangles that a query box may touch. The box goes from scaled
 * local space to sample units and is clipped to whole cells, and a cell must pass a height check
 * before its two triangles are built. The base class holds a pointer into the same samples, so the
 * caller's vector must not reallocate while the shape lives.
 */
#include "physics/detail/height_field_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

HeightFieldShape::HeightFieldShape(int columns, int rows, const std::vector<float>& heights)
    : btHeightfieldTerrainShape(columns, rows, heights.data(), 0.0f, 1.0f, 1, false), heights_(heights) {}

void HeightFieldShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                           const btVector3& aabbMax) const {
    const btVector3& s = m_localScaling;
    // The query box in grid units, from the grid's corner.
    const btScalar x0 = aabbMin.x() / s.x() + m_width / 2, x1 = aabbMax.x() / s.x() + m_width / 2;
    // With 5 columns m_width is 4, so at scale 1 a query from x = -0.5 to 0.5 becomes 1.5 to 2.5:
    // cells 1 and 2.
    const btScalar z0 = aabbMin.z() / s.z() + m_length / 2, z1 = aabbMax.z() / s.z() + m_length / 2;
    const btScalar low = aabbMin.y() / s.y() + m_localOrigin.y(),
                   high = aabbMax.y() / s.y() + m_localOrigin.y();
    const int cellsX = m_heightStickWidth - 1, cellsZ = m_heightStickLength - 1;
    // A query box wholly off the grid ends up with start above end, so the loops do nothing.
    const int startX = std::max(0, static_cast<int>(std::floor(x0))),
              endX = std::min(cellsX - 1, static_cast<int>(std::floor(x1)));
    const int startZ = std::max(0, static_cast<int>(std::floor(z0))),
              endZ = std::min(cellsZ - 1, static_cast<int>(std::floor(z1)));
    const size_t width = static_cast<size_t>(m_heightStickWidth);
    auto h = [&](int x, int z) { return heights_[static_cast<size_t>(z) * width + static_cast<size_t>(x)]; };
    btVector3 v[3];
    for (int z = startZ; z <= endZ; ++z)
        for (int x = startX; x <= endX; ++x) {
            const btScalar a = h(x, z), b = h(x, z + 1), c = h(x + 1, z), d = h(x + 1, z + 1);
            if (std::max({a, b, c, d}) < low || std::min({a, b, c, d}) > high) continue;
            getVertex(x, z, v[0]);
            getVertex(x, z + 1, v[1]);
            getVertex(x + 1, z, v[2]);
            callback->processTriangle(v, 2 * x, z);
            getVertex(x + 1, z, v[0]);
            getVertex(x, z + 1, v[1]);
            getVertex(x + 1, z + 1, v[2]);
            callback->processTriangle(v, 2 * x + 1, z);
        }
}

} // namespace engine
