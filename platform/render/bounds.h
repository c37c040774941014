#pragma once
// Boxes round meshes and the six planes of a view volume, for leaving out what lies wholly
// outside a view before it costs a draw (a software renderer shades every vertex it is given)
// and for drawing the nearest things first.

#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

#include <array>
#include <cmath>

namespace engine {

// An axis-aligned box by its centre and half its size along each axis.
struct Box {
    Vector3 centre;
    Vector3 extent;

    static Box around(Vector3 low, Vector3 high) { return {(low + high) * 0.5f, (high - low) * 0.5f}; }
    Vector3 min() const { return centre - extent; }
    Vector3 max() const { return centre + extent; }
    // The smallest box holding both.
    Box merged(const Box& other) const {
        return around(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
    }

    // The box round this one carried through `model` (an affine transform).
    Box transformed(const Matrix4x4& model) const {
        Vector3 e;
        for (int row = 0; row < 3; ++row) {
            const float v = std::abs(model.at(row, 0)) * extent.x + std::abs(model.at(row, 1)) * extent.y +
                            std::abs(model.at(row, 2)) * extent.z;
            (row == 0 ? e.x : row == 1 ? e.y : e.z) = v;
        }
        return {model.MultiplyPoint(centre), e};
    }

    // The squared distance from a point to the box: 0 inside it.
    float sqrDistanceTo(Vector3 p) const {
        auto outside = [](float d, float e) {
            const float o = std::abs(d) - e;
            return o > 0 ? o * o : 0.0f;
        };
        return outside(p.x - centre.x, extent.x) + outside(p.y - centre.y, extent.y) +
               outside(p.z - centre.z, extent.z);
    }
};

struct Frustum {
    struct Plane {
        Vector3 normal; // inward
        float offset = 0;
    };
    std::array<Plane, 6> planes;

    // The planes of clip space (-w <= x, y, z <= w) taken back through the projection-view.
    static Frustum fromViewProjection(const Matrix4x4& m) {
        Frustum f;
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side) {
                const float s = side == 0 ? 1.0f : -1.0f;
                auto plane = [&](int column) { return m.at(3, column) + s * m.at(axis, column); };
                f.planes[static_cast<size_t>(axis * 2 + side)] = {{plane(0), plane(1), plane(2)}, plane(3)};
            }
        return f;
    }

    // False only when the whole box is outside one of the planes.
    bool mayShow(const Box& box) const {
        for (const Plane& p : planes) {
            const float reach = std::abs(p.normal.x) * box.extent.x + std::abs(p.normal.y) * box.extent.y +
                                std::abs(p.normal.z) * box.extent.z;
            if (Vector3::Dot(p.normal, box.centre) + p.offset < -reach) return false;
        }
        return true;
    }
};

} // namespace engine
