#pragma once
// Building skinned meshes from shapes: lofts (rings of points along a path, the limbs, the torso,
// the head), extruded side profiles (the guns' bodies) and the welding of normals across a
// shape's seams. Every vertex carries the bones that move it.

#include "animation/skinning/model_mesh.h"

#include <span>
#include <vector>

namespace chargen {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Bones of the mesh being built, by index, and their shares.
animation::SkinInfluence bone(int index);
// `a` and `b` sharing a vertex: t is b's share.
animation::SkinInfluence blend(int a, int b, float t);

// A rectangle of the texture, in texture coordinates (0..1, v up).
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // One point of the texture for a whole shape (an ear in the skin's colour).
    static constexpr UvRect point(Vector2 p) { return {p.x, p.y, p.x, p.y}; }
    Vector2 at(float u, float v) const { return {u0 + (u1 - u0) * u, v0 + (v1 - v0) * v}; }
};

// One cross-section of a loft: a superellipse round `centre` in the plane of `side` and
// `front`, `halfSide` and `halfFront` its radii; `squareness` 2 is an ellipse, higher values
// round boxes. `v` places the ring on the texture (0..1 up the rectangle).
struct Ring {
    Vector3 centre;
    Vector3 side{1, 0, 0}, front{0, 0, 1};
    float halfSide = 0.05f, halfFront = 0.05f;
    float squareness = 2;
    animation::SkinInfluence skin = bone(0);
    float v = 0;
    float shade = 1; // darkens the ring's vertex colour (creases, undersides)
};

class MeshBuilder {
public:
    // The far version of a mesh, for one seen small: tubes with half their sides, and the
    // shapes that only show close (pouches, straps, ears, fingers) left out by their makers.
    bool far = false;

    uint32_t vertex(Vector3 position, Vector3 normal, Vector2 uv, Color color, animation::SkinInfluence skin);
    // A triangle turned so that cross(b − a, c − a) points along `outward`.
    void triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward);
    // a b c d round a face, its two triangles turned to `outward`.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vector3 outward) {
        triangle(a, b, c, outward);
        triangle(a, c, d, outward);
    }
    uint32_t size() const { return static_cast<uint32_t>(mesh_.positions.size()); }

    // Rings joined into a tube of `segments` sides; the first and last ring closed by a flat cap
    // when asked. Normals are smooth over the whole tube.
    void loft(std::span<const Ring> rings, int segments, UvRect uv, Color color, bool capStart, bool capEnd);

    // A side profile (points in (z, y), either way round, simple) extruded from x = -halfWidth
    // to +halfWidth round `origin`, edges sharp; the profile's bounding box is laid on `uv`.
    void extrude(std::span<const Vector2> profile, float halfWidth, Vector3 origin, Color color,
                 animation::SkinInfluence skin, Quaternion turn = Quaternion::identity(), UvRect uv = {});

    // Normals of the vertices from `first` on, averaged over the faces at each place, so that a
    // seam (the same point twice, with two texture coordinates) does not show in the light.
    void smoothNormals(uint32_t first);

    animation::ModelMesh& mesh() { return mesh_; }

private:
    animation::ModelMesh mesh_;
};

// A point of a superellipse of exponent n at angle a: (cos, sin) raised to 2/n.
Vector2 superellipse(float angle, float n);

} // namespace chargen
