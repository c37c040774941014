#pragma once
// A primitive mesh drawn at its object's transform, in one colour, optionally with a picture:
//   {"type": "MeshRenderer", "mesh": "Cube", "color": [0.6, 0.6, 0.6, 1],
//    "texture": "pictures/wall.png", "textureScale": [2, 1]}
//
// The meshes, in the object's own space before its scale (a Cube scaled [4, 3, 6] is a 4 × 3 × 6
// box centred on the object):
//   Cube      1 × 1 × 1, centred
//   Sphere    diameter 1, centred
//   Capsule   diameter 1, height 2 along y (two half-spheres on a cylinder), centred
//   Cylinder  diameter 1, height 2 along y, centred
//   Plane     10 × 10 in x and z, facing +y, centred

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/object/reflection.h"
#include "render/assets/mesh.h"

#include <memory>
#include <string>
#include <utility>

namespace engine {

struct Material;
class RenderTexture;
class Texture2D;

class MeshRenderer : public Behaviour {
    VH_COMPONENT(MeshRenderer, Behaviour)
public:
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    Color color = Color::white(); // multiplies the picture, if any
    Vector2 textureScale{1, 1};   // how many times the picture repeats across each face

    // The picture by file, a PNG path relative to the scenes folder; empty: none. A path that
    // cannot be loaded logs an error and leaves the mesh in plain colour.
    const std::string& texturePath() const { return texturePath_; }
    void setTexturePath(const std::string& path);
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture2D> texture);

    // A camera's surface shown on the mesh instead of the picture (a cockpit screen), shared by
    // name as cameras' targetTexture is; empty: none.
    std::string renderTextureName() const;
    void setRenderTextureName(const std::string& name);
    const std::shared_ptr<RenderTexture>& renderTexture() const { return renderTexture_; }

    // How the surface looks beyond its colour: a picture tiled on it, blending, shadows. Null:
    // the plain colour.
    const std::shared_ptr<const Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<const Material> material) {
        material_ = std::move(material);
        materialPath_.clear();
    }
    // The material by file ("materials/stone.json", docs/render.md); one that cannot be loaded
    // is an error and the surface stays plain.
    const std::string& materialPath() const { return materialPath_; }
    void setMaterialPath(const std::string& path);

    static void reflect(ClassBuilder<MeshRenderer>& c);

private:
    std::shared_ptr<const Material> material_;
    std::string materialPath_;
    std::string texturePath_;
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<RenderTexture> renderTexture_;
};

} // namespace engine
