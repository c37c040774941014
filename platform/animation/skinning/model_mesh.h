#pragma once
// A skinned mesh as a file holds it ("characters/soldier.mesh.json"): vertices with up to four
// bones each, the triangles, and the bones by joint name with the inverse of each one's bind
// transform, so that any skeleton with those joint names moves it. The soldier's body is bound
// to its joints' rest pose; a gun is bound in its own space to the weapon's joints.
//
//   {"bones": [{"joint": "hips", "inverseBind": [12 numbers, rows first]}, ...],
//    "positions": [x, y, z, ...], "normals": [...], "uvs": [u, v, ...], "colors": [r, g, b, ...],
//    "influences": [bone, bone, bone, bone, ...], "weights": [w, w, w, w, ...],
//    "triangles": [a, b, c, ...]}

#include "animation/affine.h"
#include "animation/skinning/skinning.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

#include <optional>
#include <string>
#include <vector>

namespace animation {

struct MeshBone {
    std::string joint;
    Affine inverseBind;
};

struct ModelMesh {
    std::vector<MeshBone> bones;
    std::vector<engine::Vector3> positions, normals;
    std::vector<engine::Vector2> uvs;
    std::vector<engine::Color> colors; // opaque; multiplies the material's picture
    std::vector<SkinInfluence> influences;
    std::vector<uint32_t> triangles; // three a triangle, turned outward by cross(b − a, c − a)

    size_t vertexCount() const { return positions.size(); }
};

// The mesh a file's text describes; none, and `error` saying what is wrong and where, for text
// that is not one (lists of the wrong length, a bone or vertex index out of range, weights that
// do not add up to 1).
std::optional<ModelMesh> readModelMesh(const std::string& text, std::string& error);

// The text readModelMesh reads back as the same mesh, numbers rounded (positions to 0.1 mm,
// directions and weights to 1e-4) so that a generator's output is the same on every machine.
std::string writeModelMesh(const ModelMesh& mesh);

} // namespace animation
