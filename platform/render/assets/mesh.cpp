/*
 * Keeps a mesh's vertices and triangles together with what is derived from them: a bounding box, a
 * bone count and a revision number. The filling constructor and later replacements both go through
 * setData, so the derived values follow the data. Nothing is rejected there; problem() checks
 * indices and weights on request and answers with text. The built-in shapes are made on first use
 * and shared from then on.
 */
#include "render/assets/mesh.h"

#include "render/detail/meshes.h"

#include <atomic>
#include <cmath>
#include <memory>

namespace engine {

void MeshData::triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    const Vector3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
    // A negative dot product means the corners wind away from `outward`, and swapping two of them
    // reverses that. Corners (0,0,0), (1,0,0), (0,1,0) have the cross product (0,0,1); with
    // outward (0,0,-1) the dot is -1, so a, c, b is stored.
    if (Vector3::Dot(Vector3::Cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

Mesh::Mesh(MeshData data, VertexLayout layout, std::string meshName) : name(std::move(meshName)) {
    setData(std::move(data), layout);
}

void Mesh::setData(MeshData data, VertexLayout layout) {
    data_ = std::move(data);
    layout_ = layout;
    ++revision_;
    // Starting from the first vertex, not from zero, keeps the origin out of the box of a mesh
    // that lies away from it. Without vertices the box has no size.
    Vector3 low = data_.vertices.empty() ? Vector3{} : data_.vertices[0].position, high = low;
    boneCount_ = 0;
    for (const MeshVertex& v : data_.vertices) {
        low = Vector3::Min(low, v.position);
        high = Vector3::Max(high, v.position);
        // Influences of weight 0 are skipped, so a leftover joint number cannot raise the count.
        // Joint 7 with weight 0.5 makes it at least 8.
        if (layout_ == VertexLayout::Skinned)
            for (int i = 0; i < maxInfluences; ++i)
                if (v.weights[static_cast<size_t>(i)] > 0)
                    boneCount_ = std::max(boneCount_, v.joints[static_cast<size_t>(i)] + 1);
    }
    bounds_ = Box::around(low, high);
}

std::string Mesh::problem() const {
    const std::string who = "mesh \"" + name + "\": ";
    if (data_.indices.size() % 3 != 0) return who + "its index count is not a multiple of 3";
    for (size_t i = 0; i < data_.indices.size(); ++i)
        if (data_.indices[i] >= data_.vertices.size())
            return who + "index " + std::to_string(i) + " names vertex " + std::to_string(data_.indices[i]) +
                   " of " + std::to_string(data_.vertices.size());
    if (layout_ != VertexLayout::Skinned) return {};
    for (size_t i = 0; i < data_.vertices.size(); ++i) {
        const MeshVertex& v = data_.vertices[i];
        float sum = 0;
        for (int k = 0; k < maxInfluences; ++k) {
            const auto at = static_cast<size_t>(k);
            // Refused by itself because the sum would not reveal it: 1.5 and -0.5 add up to 1.
            if (v.weights[at] < 0) return who + "vertex " + std::to_string(i) + " has a negative weight";
            if (v.weights[at] > 0 && v.joints[at] >= maxBones)
                return who + "vertex " + std::to_string(i) + " names bone " + std::to_string(v.joints[at]) +
                       ", past the " + std::to_string(maxBones) + " a mesh may have";
            sum += v.weights[at];
        }
        // The tolerance allows for rounding: a sum of 0.995 passes, 0.98 does not.
        if (std::abs(sum - 1) > 0.01f)
            return who + "the weights of vertex " + std::to_string(i) + " sum to " + std::to_string(sum) +
                   ", not 1";
    }
    return {};
}

const Mesh& Mesh::primitive(PrimitiveMesh kind, bool coarse) {
    // Never destroyed: renderers may still name them while the process exits.
    static auto* meshes = [] {
        auto* all = new std::array<std::unique_ptr<Mesh>, 10>;
        for (int k = 0; k < 5; ++k)
            for (int c = 0; c < 2; ++c)
                (*all)[static_cast<size_t>(k + c * 5)] = std::make_unique<Mesh>(
                    detail::primitiveMesh(static_cast<PrimitiveMesh>(k), c == 1), VertexLayout::Static);
        return all;
    }();
    // Slots 0 to 4 hold the fine shapes and 5 to 9 the coarse ones, so a coarse Cylinder (3) is
    // slot 8.
    return *(*meshes)[static_cast<size_t>(kind) + (coarse ? 5 : 0)];
}

uint64_t Mesh::nextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

} // namespace engine
