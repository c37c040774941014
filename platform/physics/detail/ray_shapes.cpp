/*
 * Finds where a ray first enters a shape, by a direct formula for boxes, spheres and capsules and
 * by a cell-by-cell walk for height fields. rayHit picks the test from the shape's kind; capsules
 * reuse the sphere test for their round ends, and the height field tests two triangles per cell.
 * The direction must be of unit length, because the sphere formula relies on it and results are
 * compared with maxDistance as distances. The outputs are written only when there is a hit.
 */
#include "physics/detail/ray_shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float Inf = std::numeric_limits<float>::infinity();

// Cuts the ray by the three pairs of faces: it is inside the box from the latest entry to the
// earliest exit, and the axis of the latest entry gives the normal. For half extents of 1, an
// origin at x = -3 and direction +x, t0 = 2 and t1 = 4, so the hit is at 2 with normal -x.
bool rayBox(Vector3 half, Vector3 o, Vector3 d, float maxDistance, float& t, Vector3& n) {
    if (std::fabs(o.x) <= half.x && std::fabs(o.y) <= half.y && std::fabs(o.z) <= half.z) return false;
    float near = -Inf, far = Inf;
    int axis = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them; dividing would give NaN for an origin
        // exactly on a face.
        if (d[i] == 0) {
            if (std::fabs(o[i]) > half[i]) return false;
            continue;
        }
        float t0 = (-half[i] - o[i]) / d[i];
        float t1 = (half[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > near) {
            near = t0;
            axis = i;
        }
        far = std::min(far, t1);
    }
    if (near > far || near < 0 || near > maxDistance) return false;
    t = near;
    n = Vector3::zero();
    n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    return true;
}

// Nearest entry into a sphere at c, from outside; the ray's origin is known to be outside.
bool raySphere(Vector3 c, float r, Vector3 o, Vector3 d, float& t) {
    const Vector3 oc = o - c;
    // With d of unit length the quadratic is t² + 2bt + k = 0, and the smaller root is the entry.
    // For r = 1 and a centre 3 ahead, b = -3, k = 8 and t = 3 - 1 = 2.
    const float b = Vector3::Dot(oc, d);
    const float k = oc.sqrMagnitude() - r * r;
    const float disc = b * b - k;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

// Treats the capsule as all points within r of a segment on its axis, and takes the nearest entry
// into the straight side or either end sphere.
bool rayCapsule(float r, float halfLength, int axis, Vector3 o, Vector3 d, float maxDistance, float& t,
                Vector3& n) {
    auto closestOnAxis = [&](Vector3 p) {
        Vector3 q = Vector3::zero();
        q[axis] = std::clamp(p[axis], -halfLength, halfLength);
        return q;
    };
    if ((o - closestOnAxis(o)).sqrMagnitude() <= r * r) return false;
    float best = Inf;
    // The straight part: the ray's distance from the axis, in the plane across it.
    Vector3 op = o, dp = d;
    op[axis] = dp[axis] = 0;
    const float a = dp.sqrMagnitude();
    // When a is 0 the ray runs along the axis, so only the end spheres can be hit.
    if (a > 0) {
        const float b = Vector3::Dot(op, dp);
        const float disc = b * b - a * (op.sqrMagnitude() - r * r);
        if (disc >= 0) {
            const float s = (-b - std::sqrt(disc)) / a;
            const float along = o[axis] + d[axis] * s;
            // A side hit past the straight part is not on the capsule; with halfLength 1, one at
            // 1.2 along the axis is dropped and the end sphere decides.
            if (s >= 0 && std::fabs(along) <= halfLength) best = s;
        }
    }
    for (float end : {-halfLength, halfLength}) {
        Vector3 c = Vector3::zero();
        c[axis] = end;
        float s;
        if (raySphere(c, r, o, d, s) && s < best) best = s;
    }
    if (best > maxDistance) return false;
    t = best;
    const Vector3 p = o + d * t;
    n = (p - closestOnAxis(p)).normalized();
    return true;
}

// Ray against one triangle, from its upper side only (counter-clockwise seen from above).
bool rayTriangle(Vector3 o, Vector3 d, Vector3 a, Vector3 b, Vector3 c, float& t, Vector3& n) {
    const Vector3 e1 = b - a, e2 = c - a;
    const Vector3 up = Vector3::Cross(e1, e2); // b, c as Bullet orders them give +y
    const float facing = Vector3::Dot(up, d);
    // Rejects rays from below and edge-on, and also triangles without area, whose up is zero. It
    // keeps the division below sound, since det equals -facing.
    if (facing >= 0) return false;
    const Vector3 p = Vector3::Cross(d, e2);
    const float det = Vector3::Dot(e1, p);
    const float inv = 1.0f / det;
    const Vector3 s = o - a;
    // u and v are the weights of b and c at the meeting point; it is inside when neither is
    // negative and their sum is at most 1.
    const float u = Vector3::Dot(s, p) * inv;
    constexpr float Slack = 1e-6f; // shared edges belong to both triangles
    if (u < -Slack || u > 1 + Slack) return false;
    const Vector3 q = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(d, q) * inv;
    if (v < -Slack || u + v > 1 + Slack) return false;
    t = Vector3::Dot(e2, q) * inv;
    n = up.normalized();
    return t >= 0;
}

// Walks the grid cells under the ray in the order it crosses them, so a later cell cannot hold a
// nearer triangle. Needs at least two columns and two rows, as the spacing divides by one less
// than each.
bool rayHeightField(const RayShape& f, Vector3 centred, Vector3 d, float maxDistance, float& t, Vector3& n) {
    const Vector3 o = centred + f.half; // from the grid's corner
    const float dx = f.size.x / static_cast<float>(f.columns - 1);
    const float dz = f.size.z / static_cast<float>(f.rows - 1);
    // Clip the ray to the grid's bounds, edges included (with the rounding of the frames).
    float enter = 0, leave = maxDistance;
    const Vector3 high{f.size.x, f.size.y, f.size.z};
    for (int i = 0; i < 3; ++i) {
        const float slack = 1e-5f * (high[i] + 1);
        if (d[i] == 0) {
            if (o[i] < -slack || o[i] > high[i] + slack) return false;
            continue;
        }
        float t0 = (-slack - o[i]) / d[i], t1 = (high[i] + slack - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    if (enter > leave) return false;
    auto vertex = [&](int x, int z) {
        return Vector3{
            static_cast<float>(x) * dx,
            f.heights[static_cast<size_t>(z) * static_cast<size_t>(f.columns) + static_cast<size_t>(x)] *
                f.size.y,
            static_cast<float>(z) * dz};
    };
    auto cellOf = [](float coordinate, float spacing, int cells) {
        // The clamp keeps a start on the far edge in the last cell: with 4 cells of 2 m, 8 / 2
        // gives 4 and becomes 3.
        return std::clamp(static_cast<int>(std::floor(coordinate / spacing)), 0, cells - 1);
    };
    const Vector3 start = o + d * enter;
    int x = cellOf(start.x, dx, f.columns - 1), z = cellOf(start.z, dz, f.rows - 1);
    const int stepX = d.x > 0 ? 1 : -1, stepZ = d.z > 0 ? 1 : -1;
    // Ray distances to the next cell boundary in x and in z, and between boundaries.
    auto firstCrossing = [&](float coordinate, float dir, int cell, float spacing) {
        if (dir == 0) return Inf;
        const float boundary = static_cast<float>(dir > 0 ? cell + 1 : cell) * spacing;
        // Measured from the clipped start, hence the added enter. From x = 3 in cell 1 with
        // spacing 2 and d.x = 0.5, the boundary at 4 is 2 further on, and later ones follow every
        // 4.
        return (boundary - coordinate) / dir + enter;
    };
    float nextX = firstCrossing(start.x, d.x, x, dx), nextZ = firstCrossing(start.z, d.z, z, dz);
    const float deltaX = d.x == 0 ? Inf : dx / std::fabs(d.x), deltaZ = d.z == 0 ? Inf : dz / std::fabs(d.z);
    float cellEnter = enter;
    for (;;) {
        const float cellLeave = std::min({nextX, nextZ, leave});
        // Skip cells the ray passes over entirely.
        const Vector3 a = vertex(x, z), b = vertex(x, z + 1), c = vertex(x + 1, z), e = vertex(x + 1, z + 1);
        const float top = std::max({a.y, b.y, c.y, e.y});
        // Height changes linearly along the ray, so its lowest point over the cell is at one of
        // the two ends.
        const float lowest = std::min(o.y + d.y * cellEnter, o.y + d.y * cellLeave);
        if (lowest <= top) {
            float best = Inf;
            Vector3 bestNormal;
            float s;
            Vector3 m;
            if (rayTriangle(o, d, a, b, c, s, m) && s < best) best = s, bestNormal = m;
            if (rayTriangle(o, d, c, b, e, s, m) && s < best) best = s, bestNormal = m;
            if (best <= maxDistance) {
                t = best;
                n = bestNormal;
                return true;
            }
        }
        if (cellLeave >= leave) return false;
        if (nextX < nextZ) {
            x += stepX;
            cellEnter = nextX;
            nextX += deltaX;
        } else {
            z += stepZ;
            cellEnter = nextZ;
            nextZ += deltaZ;
        }
        // The clipped range reaches slightly past the grid, so the walk can step off the edge
        // before leave; this stops it reading samples out of range.
        if (x < 0 || z < 0 || x >= f.columns - 1 || z >= f.rows - 1) return false;
    }
}
} // namespace

bool rayHit(const RayShape& shape, Vector3 origin, Vector3 direction, float maxDistance, float& distance,
            Vector3& normal) {
    switch (shape.kind) {
    case RayShape::Kind::None:
        return false;
    case RayShape::Kind::Box:
        return rayBox(shape.half, origin, direction, maxDistance, distance, normal);
    case RayShape::Kind::Sphere: {
        // raySphere assumes an origin outside, so one inside or on the surface is turned away
        // first.
        if (origin.sqrMagnitude() <= shape.radius * shape.radius) return false;
        float t;
        if (!raySphere(Vector3::zero(), shape.radius, origin, direction, t) || t > maxDistance) return false;
        distance = t;
        normal = (origin + direction * t).normalized();
        return true;
    }
    case RayShape::Kind::Capsule:
        return rayCapsule(shape.radius, shape.halfLength, shape.axis, origin, direction, maxDistance,
                          distance, normal);
    case RayShape::Kind::HeightField:
        return rayHeightField(shape, origin, direction, maxDistance, distance, normal);
    }
    return false;
}

} // namespace engine
