/*
 * Keeps its own copy of the bone palette and derives a bounding box from it. Each setBones()
 * replaces the whole palette, and localBounds() works from the latest one.
 */
#include "render/renderers/skinned_mesh_renderer.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "render/assets/mesh.h"

#include <algorithm>

namespace engine {

void SkinnedMeshRenderer::setBones(std::span<const Matrix4x4> palette) {
    const size_t kept = std::min(palette.size(), static_cast<size_t>(Mesh::maxBones));
    if (kept < palette.size() && !warned_) {
        warned_ = true;
        Log::warning("SkinnedMeshRenderer on " + gameObject()->path() + ": a palette of " +
                     std::to_string(palette.size()) + " bones; only the first " +
                     std::to_string(Mesh::maxBones) + " are used");
    }
    bones_.assign(palette.begin(), palette.begin() + static_cast<std::ptrdiff_t>(kept));
}

Box SkinnedMeshRenderer::localBounds() const {
    if (!mesh) return {};
    const Box bind = mesh->bounds();
    const size_t used = std::min(bones_.size(), static_cast<size_t>(mesh->boneCount()));
    // Bones without a matrix stay in bind pose, so the bind box is included; with no palette it is
    // the result.
    Box box = bind;
    // A bind box from -1 to 1 in x and a bone shifting it by 2 give -1 to 3.
    for (size_t i = 0; i < used; ++i) box = box.merged(bind.transformed(bones_[i]));
    return box;
}

void SkinnedMeshRenderer::reflect(ClassBuilder<SkinnedMeshRenderer>& c) {
    c.field("color", &SkinnedMeshRenderer::color);
    c.field("castsShadows", &SkinnedMeshRenderer::castsShadows);
}

} // namespace engine
