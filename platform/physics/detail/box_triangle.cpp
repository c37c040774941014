#include "physics/detail/box_triangle.h"

#include <cmath>

namespace engine {

namespace {

// Ties and near ties stay with the axis tested earlier, the triangle's normal first, so rounding
// does not flip the contact normal between almost equal axes.
constexpr btScalar Prefer = btScalar(1e-3); // how much better another axis must be to be chosen

// Cutting a convex polygon with a plane adds at most one point. A box face cut by three planes and
// a triangle cut by four both end at 7 or fewer, so 8 is enough.
struct Polygon {
    btVector3 points[8];
    int count = 0;
};

// Keeps the part of the polygon where dot(normal, p) <= offset.
Polygon clip(const Polygon& in, const btVector3& normal, btScalar offset) {
    Polygon out;
    for (int i = 0; i < in.count; ++i) {
        const btVector3& a = in.points[i];
        const btVector3& b = in.points[(i + 1) % in.count];
        const btScalar da = normal.dot(a) - offset, db = normal.dot(b) - offset;
        if (da <= 0 && out.count < 8) out.points[out.count++] = a;
        // Adds the crossing point only when the ends lie strictly on opposite sides; an end
        // exactly on the plane was already kept above. With da = -1 and db = 3 the point is a
        // quarter of the way from a to b.
        if (((da < 0 && db > 0) || (da > 0 && db < 0)) && out.count < 8)
            out.points[out.count++] = a + (b - a) * (da / (da - db));
    }
    return out;
}

// Closest points of segments p0-p1 and q0-q1.
void closestOnSegments(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1,
                       btVector3& onP, btVector3& onQ) {
    const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r), c = d1.dot(r), b = d1.dot(d2);
    const btScalar denom = a * e - b * b;
    // Parallel segments have no single closest pair, so s starts at 0. If t then falls outside
    // 0..1 it is clamped and s is worked out again for that end point.
    btScalar s = denom > SIMD_EPSILON ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
    btScalar t = e > SIMD_EPSILON ? (b * s + f) / e : 0;
    if (t < 0) {
        t = 0;
        s = a > SIMD_EPSILON ? btClamped(-c / a, btScalar(0), btScalar(1)) : 0;
    } else if (t > 1) {
        t = 1;
        s = a > SIMD_EPSILON ? btClamped((b - c) / a, btScalar(0), btScalar(1)) : 0;
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
}

enum class Axis { TriangleFace, BoxFace, Edges };

} // namespace

int boxTriangleContacts(const btVector3& h, const btTransform& box, const btVector3 corners[3],
                        btScalar reach, BoxTriangleContact out[8]) {
    // Everything in the box's frame.
    const btVector3 v[3] = {box.invXform(corners[0]), box.invXform(corners[1]), box.invXform(corners[2])};
    const btVector3 f[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    btVector3 n = f[0].cross(v[2] - v[0]);
    if (n.length2() < SIMD_EPSILON * SIMD_EPSILON) return 0;
    n.normalize();
    auto boxRadius = [&](const btVector3& axis) {
        return h.x() * std::fabs(axis.x()) + h.y() * std::fabs(axis.y()) + h.z() * std::fabs(axis.z());
    };

    // The triangle's normal, one-sided: the box is pushed out along +n.
    Axis kind = Axis::TriangleFace;
    btScalar best = n.dot(v[0]) + boxRadius(n);
    if (best < -reach) return 0;
    btVector3 normal = n;
    int boxAxis = 0, edge = 0;

    // Along any other axis: apart when separated on either side; otherwise the push that
    // resolves it, never one that would drive the box behind the triangle. The axes are not
    // made unit length: `scale` is the axis's length, which the projections carry, and only
    // an axis chosen is divided by it. False when apart.
    auto consider = [&](btScalar low, btScalar high, btScalar radius, btScalar facing, btScalar scale,
                        const btVector3& axis, Axis type, int i, int j) {
        const btScalar up = high + radius, down = radius - low; // box moved along +axis or -axis
        if (btMin(up, down) < -reach * scale) return false;
        const btScalar tilt = btScalar(1e-3) * scale;
        const bool useUp = facing > tilt || (facing >= -tilt && up < down);
        const btScalar p = useUp ? up : down;
        if (p < (best - Prefer) * scale) {
            best = p / scale;
            kind = type;
            normal = (useUp ? axis : -axis) / scale;
            boxAxis = i;
            edge = j;
        }
        return true;
    };
    // The box's faces: the triangle's extent along each is its corners' coordinates.
    for (int i = 0; i < 3; ++i) {
        btVector3 axis(0, 0, 0);
        axis[i] = 1;
        const btScalar low = btMin(btMin(v[0][i], v[1][i]), v[2][i]);
        const btScalar high = btMax(btMax(v[0][i], v[1][i]), v[2][i]);
        if (!consider(low, high, h[i], n[i], 1, axis, Axis::BoxFace, i, 0)) return 0;
    }
    // A box edge across a triangle edge: the edge's two ends project alike, so its start and
    // the opposite corner give the extent.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const btVector3& e = f[j];
            const btVector3 axis = i == 0   ? btVector3(0, -e.z(), e.y())
                                   : i == 1 ? btVector3(e.z(), 0, -e.x())
                                            : btVector3(-e.y(), e.x(), 0);
            const btScalar length2 = axis.length2();
            if (length2 < btScalar(1e-12) * e.length2()) continue; // parallel
            const btScalar a = axis.dot(v[j]), b = axis.dot(v[(j + 2) % 3]);
            if (!consider(btMin(a, b), btMax(a, b), boxRadius(axis), axis.dot(n), std::sqrt(length2), axis,
                          Axis::Edges, i, j))
                return 0;
        }

    int count = 0;
    auto emit = [&](const btVector3& pointOnTriangle, btScalar depth) {
        if (depth >= reach || count >= 8) return;
        out[count++] = {box.getBasis() * normal, box * pointOnTriangle, depth};
    };

    if (kind == Axis::TriangleFace) {
        // The box face turned most against n, cut to the triangle's prism.
        int k = 0;
        for (int i = 1; i < 3; ++i)
            if (std::fabs(n[i]) > std::fabs(n[k])) k = i;
        const int a = (k + 1) % 3, b = (k + 2) % 3;
        const btScalar side = n[k] > 0 ? -h[k] : h[k];
        Polygon face;
        const btScalar signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        for (const auto& s : signs) {
            btVector3 p;
            p[k] = side;
            p[a] = s[0] * h[a];
            p[b] = s[1] * h[b];
            face.points[face.count++] = p;
        }
        for (int j = 0; j < 3 && face.count > 0; ++j) {
            const btVector3 inward = n.cross(f[j]);
            face = clip(face, -inward, -inward.dot(v[j]));
        }
        const btScalar plane = n.dot(v[0]);
        for (int i = 0; i < face.count; ++i) {
            const btScalar d = n.dot(face.points[i]) - plane;
            emit(face.points[i] - n * d, d);
        }
    } else if (kind == Axis::BoxFace) {
        // The triangle cut to the sides of the box face that meets it.
        Polygon tri;
        for (const btVector3& p : v) tri.points[tri.count++] = p;
        for (int i = 1; i < 3 && tri.count > 0; ++i) {
            const int a = (boxAxis + i) % 3;
            btVector3 axis(0, 0, 0);
            axis[a] = 1;
            tri = clip(tri, axis, h[a]);
            tri = clip(tri, -axis, h[a]);
        }
        for (int i = 0; i < tri.count; ++i) emit(tri.points[i], -(normal.dot(tri.points[i]) + h[boxAxis]));
    } else {
        // The box edge deepest against the normal, and the triangle's edge.
        btVector3 p0;
        for (int i = 0; i < 3; ++i) p0[i] = normal[i] > 0 ? -h[i] : h[i];
        btVector3 p1 = p0;
        p0[boxAxis] = -h[boxAxis];
        p1[boxAxis] = h[boxAxis];
        btVector3 onBox, onTriangle;
        closestOnSegments(p0, p1, v[edge], v[(edge + 1) % 3], onBox, onTriangle);
        emit(onTriangle, normal.dot(onBox - onTriangle));
    }
    return count;
}

} // namespace engine
