#pragma once
// A mesh as an asset: vertices and triangles that any number of renderers share. Static meshes
// carry position, normal, texture coordinates and a colour; skinned ones also carry, for each
// vertex, up to four bones (indices into the renderer's bone palette) and their weights.
//
//   auto body = std::make_shared<Mesh>(std::move(data), VertexLayout::Skinned, "Soldier");
//   renderer->mesh = body;  // every soldier's SkinnedMeshRenderer points at the same Mesh
//
// Triangles run so that cross(b − a, c − a) points out of the surface. A mesh is uploaded to
// the graphics card once, and again only after setData.

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "render/bounds.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class PrimitiveMesh { Cube, Sphere, Capsule, Cylinder, Plane };

enum class VertexLayout { Static, Skinned };

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color color = Color::white();
    // Skinned layout only: bones by palette index and their weights (summing to 1; unused
    // influences weigh 0).
    std::array<uint8_t, 4> joints{};
    std::array<float, 4> weights{1, 0, 0, 0};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    // Adds a triangle of existing vertices, turned to face `outward`.
    void triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward);
};

class Mesh {
public:
    static constexpr int maxInfluences = 4;
    // The most bones one skinned mesh may name; a palette may be longer, the rest is unused.
    static constexpr int maxBones = 64;

    Mesh() = default;
    explicit Mesh(MeshData data, VertexLayout layout = VertexLayout::Static, std::string name = {});
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    const MeshData& data() const { return data_; }
    VertexLayout layout() const { return layout_; }
    bool skinned() const { return layout_ == VertexLayout::Skinned; }
    // Replaces the vertices; bumps revision() so that drawing uploads them again.
    void setData(MeshData data, VertexLayout layout);

    // Round every vertex in the mesh's own space (the bind pose for a skinned mesh).
    const Box& bounds() const { return bounds_; }
    // The highest bone index any vertex uses, plus one (0 for a static mesh).
    int boneCount() const { return boneCount_; }
    size_t triangleCount() const { return data_.indices.size() / 3; }

    // Process-unique, for caches on the graphics card.
    uint64_t serial() const { return serial_; }
    uint64_t revision() const { return revision_; }

    // Empty when the mesh can be drawn; otherwise what is wrong with it (an index past the
    // vertices, a bone past maxBones, weights that do not sum to 1).
    std::string problem() const;

    // The primitives MeshRenderer names, made once and shared. `coarse`: the round ones with a
    // quarter of the triangles, for one seen only a few pixels across.
    static const Mesh& primitive(PrimitiveMesh kind, bool coarse = false);

private:
    MeshData data_;
    VertexLayout layout_ = VertexLayout::Static;
    Box bounds_{};
    int boneCount_ = 0;
    uint64_t serial_ = nextSerial();
    uint64_t revision_ = 0;

    static uint64_t nextSerial();
};

} // namespace engine
