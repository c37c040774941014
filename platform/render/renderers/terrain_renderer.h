#pragma once
// Draws the height field of the TerrainCollider on the same object, so the ground the physics
// stands on and the ground the cameras see are one. Colour runs from `color` at the terrain's
// origin height to `peakColor` at its full height (TerrainCollider::size.y); a picture, if any,
// is stretched over the whole terrain `textureScale` times and multiplied in.
//   {"type": "TerrainCollider", "heightmap": "terrain/valley.png", "size": [2000, 300, 2000]},
//   {"type": "TerrainRenderer", "color": [0.3, 0.45, 0.2, 1], "peakColor": [0.6, 0.55, 0.5, 1]}
// Without a loaded TerrainCollider beside it nothing is drawn (an error is logged once).

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/object/reflection.h"

#include <memory>
#include <string>
#include <utility>

namespace engine {

struct Material;
class Mesh;
class TerrainCollider;
class Texture2D;

class TerrainRenderer : public Behaviour {
    VH_COMPONENT(TerrainRenderer, Behaviour)
public:
    Color color{0.32f, 0.46f, 0.24f, 1};
    Color peakColor{0.58f, 0.54f, 0.48f, 1};
    Vector2 textureScale{1, 1};

    // A PNG path relative to the scenes folder; empty: none.
    const std::string& texturePath() const { return texturePath_; }
    void setTexturePath(const std::string& path);
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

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

    static void reflect(ClassBuilder<TerrainRenderer>& c);

    // Logs, once per renderer, that there is no loaded TerrainCollider to draw.
    void reportMissingTerrain();

    // The mesh drawn: the collider's height field, made again when it or the colours change.
    // Null when the collider holds no height field.
    const Mesh* drawnMesh(TerrainCollider& collider);

    TerrainRenderer();
    ~TerrainRenderer() override;

private:
    std::shared_ptr<const Material> material_;
    std::string materialPath_;
    struct Drawn;
    std::unique_ptr<Drawn> drawn_;
    bool reported_ = false;
    std::string texturePath_;
    std::shared_ptr<Texture2D> texture_;
};

} // namespace engine
