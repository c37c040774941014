/*
 * Builds skinned, vertex-coloured meshes from two kinds of solid: lofts through a row of rings,
 * and flat profiles extruded to a width. Both append vertices to parallel arrays and then index
 * them with triangles, so a shape only refers to vertices at or after the size it started from. A
 * loft's sides share smoothed normals, while its caps and all the faces of an extrusion get
 * vertices of their own to keep hard edges. Winding is settled by comparing face normals with an
 * outward direction, so callers need not order their points for it.
 */
#include "chargen/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace chargen {

// All the weight goes to one bone. The index is narrowed to a byte, so it must lie in 0 to 255.
animation::SkinInfluence bone(int index) {
    return {{static_cast<uint8_t>(index), 0, 0, 0}, {1, 0, 0, 0}};
}

// Weight t goes to b and the rest to a: t = 0.25 gives 0.75 and 0.25. At or beyond either end a
// single bone is returned, so no second bone is named with zero weight.
animation::SkinInfluence blend(int a, int b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= 0) return bone(a);
    if (t >= 1) return bone(b);
    return {{static_cast<uint8_t>(a), static_cast<uint8_t>(b), 0, 0}, {1 - t, t, 0, 0}};
}

// A point on |x|^n + |y|^n = 1, for n above 0. n = 2 is a circle; n = 4 at 45 degrees gives about
// (0.84, 0.84) instead of (0.71, 0.71), a squarer corner. The power is taken of the absolute value
// and the sign put back, since a negative base with a fractional exponent gives NaN.
Vector2 superellipse(float angle, float n) {
    const float c = std::cos(angle), s = std::sin(angle), e = 2 / n;
    return {std::copysign(std::pow(std::abs(c), e), c), std::copysign(std::pow(std::abs(s), e), s)};
}

uint32_t MeshBuilder::vertex(Vector3 position, Vector3 normal, Vector2 uv, Color color,
                             animation::SkinInfluence skin) {
    // The five arrays grow together, so one index serves them all.
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv);
    mesh_.colors.push_back(color);
    mesh_.influences.push_back(skin);
    return size() - 1;
}

void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    const Vector3 n =
        Vector3::Cross(mesh_.positions[b] - mesh_.positions[a], mesh_.positions[c] - mesh_.positions[a]);
    if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
    mesh_.triangles.insert(mesh_.triangles.end(), {a, b, c});
}

void MeshBuilder::loft(std::span<const Ring> rings, int segments, UvRect uv, Color color, bool capStart,
                       bool capEnd) {
    // A far mesh halves the segments but keeps at least 4: 14 becomes 7, and 6 becomes 4 rather
    // than 3.
    if (far) segments = std::max(4, segments / 2);
    const uint32_t first = size();
    const float pi = std::numbers::pi_v<float>;
    for (const Ring& r : rings) {
        const Color c{color.r * r.shade, color.g * r.shade, color.b * r.shade, 1};
        // One column more than there are segments: the first and last share a place but carry u =
        // 0 and u = 1, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            // Angle 0 on the ring's back (-front), so that the texture's seam runs down the back.
            const float a = -pi / 2 + 2 * pi * static_cast<float>(s) / static_cast<float>(segments);
            const Vector2 p = superellipse(a, r.squareness);
            const Vector3 at = r.centre + r.side * (p.x * r.halfSide) + r.front * (p.y * r.halfFront);
            // This radial normal is provisional; smoothNormals replaces it wherever the faces give
            // a direction.
            vertex(at, (at - r.centre).normalized(),
                   uv.at(static_cast<float>(s) / static_cast<float>(segments), r.v), c, r.skin);
        }
    }
    const uint32_t columns = static_cast<uint32_t>(segments) + 1;
    // One winding for the whole tube, so that its faces agree (a flat rim between two rings
    // at one height as much as its sides); outward is the way most of its sides face.
    const size_t firstIndex = mesh_.triangles.size();
    float outwardness = 0;
    for (uint32_t i = 0; i + 1 < rings.size(); ++i)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = first + i * columns + s, b = a + 1, c = a + columns + 1, d = a + columns;
            mesh_.triangles.insert(mesh_.triangles.end(), {a, d, c, a, c, b});
            const Vector3 n = Vector3::Cross(mesh_.positions[d] - mesh_.positions[a],
                                             mesh_.positions[c] - mesh_.positions[a]) +
                              Vector3::Cross(mesh_.positions[c] - mesh_.positions[a],
                                             mesh_.positions[b] - mesh_.positions[a]);
            const Vector3 mid = (mesh_.positions[a] + mesh_.positions[c]) * 0.5f;
            // Each quad votes by its area, since n grows with it. A tube along +z with side x and
            // front y starts out facing inwards, so its sum is negative and the whole winding is
            // flipped.
            outwardness += Vector3::Dot(n, mid - (rings[i].centre + rings[i + 1].centre) * 0.5f);
        }
    if (outwardness < 0)
        for (size_t t = firstIndex; t < mesh_.triangles.size(); t += 3)
            std::swap(mesh_.triangles[t + 1], mesh_.triangles[t + 2]);
    // A cap faces away from the loft: back along it at the start, on along it at the end.
    const Vector3 along =
        rings.size() > 1 ? (rings.back().centre - rings.front().centre).normalized() : Vector3{0, 1, 0};
    // Rim vertices are copied rather than shared, because the cap needs its flat normal where the
    // sides have smooth ones. vertex takes its arguments by value, so growing the arrays it reads
    // from does no harm.
    auto cap = [&](const Ring& r, uint32_t ringStart, bool atStart) {
        const Vector3 n = atStart ? along * -1.0f : along;
        const Color c{color.r * r.shade, color.g * r.shade, color.b * r.shade, 1};
        const uint32_t centre = vertex(r.centre, n, uv.at(0.5f, r.v), c, r.skin);
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = vertex(mesh_.positions[ringStart + s], n, mesh_.uvs[ringStart + s], c, r.skin);
            const uint32_t b =
                vertex(mesh_.positions[ringStart + s + 1], n, mesh_.uvs[ringStart + s + 1], c, r.skin);
            triangle(centre, a, b, n);
        }
    };
    // Runs after the winding is settled, because the normals are taken from the triangles' order.
    smoothNormals(first);
    // Caps keep flat normals of their own: they are added after the smoothing.
    if (capStart) cap(rings.front(), first, true);
    // The last ring starts (rings - 1) * columns on: with 3 rings of 12 segments, 26 after first.
    if (capEnd) cap(rings.back(), first + static_cast<uint32_t>(rings.size() - 1) * columns, false);
}

namespace {
// Twice the signed area of abc, positive when it runs counter-clockwise.
float cross2(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Needs abc counter-clockwise. Points on an edge count as inside, so they too stop an ear from
// being cut.
bool inside(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return cross2(a, b, p) >= 0 && cross2(b, c, p) >= 0 && cross2(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon: triangles as index triples.
std::vector<uint32_t> triangulate(std::span<const Vector2> polygon) {
    std::vector<uint32_t> left(polygon.size()), out;
    for (uint32_t i = 0; i < left.size(); ++i) left[i] = i;
    size_t guard = 0;
    while (left.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            const uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                           ic = left[(i + 1) % left.size()];
            const Vector2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            if (cross2(a, b, c) <= 1e-9f) continue; // reflex or flat
            bool empty = true;
            for (uint32_t j : left)
                if (j != ia && j != ib && j != ic && inside(polygon[j], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            // Only the ear's tip goes; its neighbours stay for later ears. The scan then restarts,
            // as the positions in left have shifted. A square loses one ear and ends with the
            // remaining three points, two triangles in all.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // not simple: what is left stays open
    }
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}
} // namespace

void MeshBuilder::extrude(std::span<const Vector2> given, float halfWidth, Vector3 origin, Color color,
                          animation::SkinInfluence skin, Quaternion turn, UvRect uv) {
    // Either way round: turned counter-clockwise here.
    std::vector<Vector2> profile(given.begin(), given.end());
    float area = 0;
    for (size_t i = 0; i < profile.size(); ++i) {
        const Vector2 a = profile[i], b = profile[(i + 1) % profile.size()];
        // Sums to twice the signed area, of which only the sign is used: the unit square (0,0),
        // (1,0), (1,1), (0,1) gives +2, counter-clockwise.
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(profile.begin(), profile.end());
    float zMin = 1e9f, zMax = -1e9f, yMin = 1e9f, yMax = -1e9f;
    for (Vector2 p : profile) {
        zMin = std::min(zMin, p.x), zMax = std::max(zMax, p.x);
        yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
    }
    // A profile point is (z, y), and the width runs along x. The turn is about the profile's own
    // zero, before origin is added.
    auto place = [&](Vector2 p, float x) { return origin + turn * Vector3{x, p.y, p.x}; };
    auto uvOf = [&](Vector2 p) {
        // The floor on the divisor keeps a profile with no extent in one direction from dividing
        // by zero.
        return uv.at((p.x - zMin) / std::max(zMax - zMin, 1e-6f),
                     (p.y - yMin) / std::max(yMax - yMin, 1e-6f));
    };
    const std::vector<uint32_t> tris = triangulate(profile);
    for (int sideIndex = 0; sideIndex < 2; ++sideIndex) {
        const float x = sideIndex == 0 ? halfWidth : -halfWidth;
        const Vector3 n = turn * Vector3{sideIndex == 0 ? 1.0f : -1.0f, 0, 0};
        const uint32_t base = size();
        for (Vector2 p : profile) vertex(place(p, x), n, uvOf(p), color, skin);
        // Both sides use the same index triples; triangle() reverses the winding for whichever
        // side needs it.
        for (size_t t = 0; t < tris.size(); t += 3)
            triangle(base + tris[t], base + tris[t + 1], base + tris[t + 2], n);
    }
    // The band round the edge, a flat face an edge.
    for (size_t i = 0; i < profile.size(); ++i) {
        const Vector2 a = profile[i], b = profile[(i + 1) % profile.size()];
        const Vector2 d{b.x - a.x, b.y - a.y};
        // Outward of a counter-clockwise edge in (z, y): (d.y, -d.x).
        const Vector3 n = (turn * Vector3{0, -d.x, d.y}).normalized();
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // A repeated point makes an edge with no length and no direction to face, so it gets no
        // band.
        if (len < 1e-6f) continue;
        const uint32_t p0 = vertex(place(a, halfWidth), n, uv.at(0, 0), color, skin);
        const uint32_t p1 = vertex(place(b, halfWidth), n, uv.at(1, 0), color, skin);
        const uint32_t p2 = vertex(place(b, -halfWidth), n, uv.at(1, 1), color, skin);
        const uint32_t p3 = vertex(place(a, -halfWidth), n, uv.at(0, 1), color, skin);
        quad(p0, p1, p2, p3, n);
    }
}

// Vertices are matched by place, rounded to 1e-5, so the doubled seam column and rings that
// coincide shade as one. The cross products are left unnormalised, so larger faces weigh more.
void MeshBuilder::smoothNormals(uint32_t first) {
    auto key = [](Vector3 p) {
        return std::make_tuple(std::lround(p.x * 1e5f), std::lround(p.y * 1e5f), std::lround(p.z * 1e5f));
    };
    std::map<std::tuple<long, long, long>, Vector3> sums;
    for (size_t t = 0; t < mesh_.triangles.size(); t += 3) {
        const uint32_t a = mesh_.triangles[t], b = mesh_.triangles[t + 1], c = mesh_.triangles[t + 2];
        // Shapes built earlier in the same mesh neither add to these normals nor have theirs
        // changed.
        if (a < first || b < first || c < first) continue;
        const Vector3 n =
            Vector3::Cross(mesh_.positions[b] - mesh_.positions[a], mesh_.positions[c] - mesh_.positions[a]);
        for (uint32_t v : {a, b, c}) sums[key(mesh_.positions[v])] += n;
    }
    for (uint32_t v = first; v < size(); ++v) {
        const Vector3 n = sums[key(mesh_.positions[v])].normalized();
        // Where the faces cancel out or have no area, the normal given at creation stays.
        if (n.sqrMagnitude() > 0) mesh_.normals[v] = n;
    }
}

} // namespace chargen
