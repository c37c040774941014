#pragma once
// A skinned mesh drawn at its object's transform, posed by a bone palette: for each bone, the
// matrix taking a bind-pose vertex (the mesh's own space) to where the bone now holds it, in the
// object's own space (the bone's current pose times the inverse of its bind pose). The animation
// system writes the palette every frame; the graphics card blends up to four bones a vertex.
//
//   auto* body = soldier->addComponent<SkinnedMeshRenderer>();
//   body->mesh = soldierMesh;          // shared by every soldier: uploaded once
//   body->material = camoMaterial;     // null: the mesh's vertex colours, lit
//   body->setBones(palette);           // as many matrices as the mesh has bones
//
// Soldiers sharing one mesh and material are drawn together, many to a draw call. Until a
// palette is set, every bone stands in its bind pose. Bones past the palette's end do too.

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/object/component.h"
#include "engine/object/reflection.h"
#include "render/bounds.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

class Mesh;
struct Material;

class SkinnedMeshRenderer : public Behaviour {
    VH_COMPONENT(SkinnedMeshRenderer, Behaviour)
public:
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;
    Color color = Color::white(); // multiplies the material's (or the vertices') colour
    bool castsShadows = true;

    // The palette, at most Mesh::maxBones matrices (more are cut, with a warning once).
    std::span<const Matrix4x4> bones() const { return bones_; }
    void setBones(std::span<const Matrix4x4> palette);

    // The box round the posed mesh in the object's space: the bind-pose box carried by each bone
    // in use, merged (never too small, if a bone's reach is within the bind box).
    Box localBounds() const;

    static void reflect(ClassBuilder<SkinnedMeshRenderer>& c);

private:
    std::vector<Matrix4x4> bones_;
    bool warned_ = false;
};

} // namespace engine
