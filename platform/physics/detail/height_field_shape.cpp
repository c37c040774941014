/*
 * Hands Bullet a y-up height field over samples in 0..1 and sends its triangle callbacks through
 * the tighter cell walk.
 */
#include "physics/detail/height_field_shape.h"

namespace engine {

// Base and member both refer to the caller's samples, so that vector must not reallocate.
HeightFieldShape::HeightFieldShape(int columns, int rows, const std::vector<float>& heights)
    : btHeightfieldTerrainShape(columns, rows, heights.data(), 0.0f, 1.0f, 1, false), heights_(heights) {}

void HeightFieldShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                           const btVector3& aabbMax) const {
    forEachTriangle(aabbMin, aabbMax, [&](btVector3* corners, int part, int index) {
        callback->processTriangle(corners, part, index);
    });
}

} // namespace engine
