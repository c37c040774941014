// What the navigation mesh is built from: static colliders turned into world-space triangles.
#include "fpskit/navigation/navigation.h"
#include "physics/physics.h"

#include <cmath>

namespace fpskit {

using engine::Quaternion;
using engine::Vector3;

// Returns the index that triangles refer to, and widens the low and high bounds that the mesh
// build later takes its tile grid from. Vertices are not shared between shapes.
int NavGeometry::addVertex(Vector3 v) {
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    low = Vector3::Min(low, v);
    high = Vector3::Max(high, v);
    return static_cast<int>(vertices.size() / 3 - 1);
}

bool NavGeometry::fits(size_t count) {
    if (triangles.size() / 3 + count <= MaxTriangles) return true;
    overflowed = true;
    return false;
}

namespace {
// Recast takes a triangle as walkable by the normal (b - a) × (c - a): this orders the corners
// so that it points along `outward`.
void addTriangle(std::vector<int>& out, const std::vector<float>& v, int a, int b, int c, Vector3 outward) {
    auto at = [&](int i) { return Vector3{v[3 * i], v[3 * i + 1], v[3 * i + 2]}; };
    const Vector3 n = Vector3::Cross(at(b) - at(a), at(c) - at(a));
    // Swapping two corners reverses the normal. A triangle without area gives a zero product and
    // keeps its order.
    if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
    out.insert(out.end(), {a, b, c});
}
} // namespace

void NavGeometry::addBox(Vector3 center, Vector3 half, Quaternion rotation) {
    if (!fits(12)) return;
    int corner[8];
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
        corner[i] = addVertex(center + rotation * local);
    }
    // Each face: its four corners (bit of the axis fixed) and its outward normal.
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            const int bit = 1 << axis;
            int face[4], n = 0;
            for (int i = 0; i < 8; ++i)
                if (((i & bit) != 0) == (side == 1)) face[n++] = corner[i];
            Vector3 normal;
            normal[axis] = side ? 1.0f : -1.0f;
            normal = rotation * normal;
            // The underside adds nothing to walk on and costs as much to rasterize as the top;
            // the sides still close the space under a raised box to a walker.
            if (normal.y < -0.7f) continue;
            // face[0..3] run in bit order: 0-1-3-2 goes round the quad.
            addTriangle(triangles, vertices, face[0], face[1], face[3], normal);
            addTriangle(triangles, vertices, face[0], face[3], face[2], normal);
        }
}

void NavGeometry::addGrid(Vector3 origin, Quaternion rotation, const std::vector<float>& heights, int columns,
                          int rows, float stepX, float stepZ) {
    if (columns < 2 || rows < 2 || heights.size() < static_cast<size_t>(columns) * static_cast<size_t>(rows))
        return;
    if (!fits(2 * static_cast<size_t>(columns - 1) * static_cast<size_t>(rows - 1))) return;
    const int first = static_cast<int>(vertices.size() / 3);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            addVertex(origin + rotation * Vector3{i * stepX, heights[static_cast<size_t>(j * columns + i)],
                                                  j * stepZ});
    const Vector3 up = rotation * Vector3::up();
    for (int j = 0; j + 1 < rows; ++j)
        for (int i = 0; i + 1 < columns; ++i) {
            const int a = first + j * columns + i, b = a + 1, c = a + columns, d = c + 1;
            addTriangle(triangles, vertices, a, b, d, up);
            addTriangle(triangles, vertices, a, d, c, up);
        }
}

NavGeometry NavGeometry::fromScene(std::vector<engine::Ref<engine::Component>>* sources) {
    NavGeometry g;
    engine::World* world = engine::World::current();
    if (!world) return g;
    auto isStatic = [&](engine::Collider& c) {
        if (c.isTrigger || c.attachedRigidbody()) return false;
        if (sources) sources->emplace_back(&c);
        return true;
    };
    world->forEach<engine::BoxCollider>([&](engine::BoxCollider& c) {
        if (!isStatic(c)) return;
        const engine::Transform& t = c.transform();
        const Vector3 half = Vector3::Scale(c.size * 0.5f, t.lossyScale());
        g.addBox(t.TransformPoint(c.center), {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)},
                 t.rotation());
    });
    // Round shapes stand in by their bounding boxes.
    world->forEach<engine::SphereCollider>([&](engine::SphereCollider& c) {
        if (!isStatic(c)) return;
        const engine::Transform& t = c.transform();
        const Vector3 s = t.lossyScale();
        const float r = c.radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        g.addBox(t.TransformPoint(c.center), {r, r, r}, t.rotation());
    });
    world->forEach<engine::CapsuleCollider>([&](engine::CapsuleCollider& c) {
        if (!isStatic(c)) return;
        const engine::Transform& t = c.transform();
        const Vector3 s =
            Vector3{std::fabs(t.lossyScale().x), std::fabs(t.lossyScale().y), std::fabs(t.lossyScale().z)};
        const int axis = std::clamp(c.direction, 0, 2);
        float across = 0;
        for (int i = 0; i < 3; ++i)
            if (i != axis) across = std::max(across, s[i]);
        Vector3 half{c.radius * across, c.radius * across, c.radius * across};
        half[axis] = std::max(c.height * 0.5f * s[axis], half[axis]);
        g.addBox(t.TransformPoint(c.center), half, t.rotation());
    });
    world->forEach<engine::TerrainCollider>([&](engine::TerrainCollider& c) {
        if (c.isTrigger || !c.loaded()) return;
        if (sources) sources->emplace_back(&c);
        // Refused before its heights are copied: a grid too large for the build stays unread.
        if (!g.fits(2 * static_cast<size_t>(c.columns() - 1) * static_cast<size_t>(c.rows() - 1))) return;
        const engine::Transform& t = c.transform();
        std::vector<float> heights(static_cast<size_t>(c.columns()) * static_cast<size_t>(c.rows()));
        for (int j = 0; j < c.rows(); ++j)
            for (int i = 0; i < c.columns(); ++i)
                heights[static_cast<size_t>(j * c.columns() + i)] = c.sampleHeight(i, j);
        g.addGrid(t.position(), t.rotation(), heights, c.columns(), c.rows(), c.size.x / (c.columns() - 1),
                  c.size.z / (c.rows() - 1));
    });
    return g;
}

} // namespace fpskit
