#pragma once
// How a surface looks: a colour, an albedo picture and how it lies on the surface, how it blends
// and whether it throws a shadow. Materials are assets: many renderers share one.
//
//   auto plaster = std::make_shared<Material>();
//   plaster->albedo = TextureAssets::loadTexture("textures/plaster.png");
//   plaster->mapping = TextureMapping::World;  // tiled in metres, whatever the mesh's size
//   plaster->tileSize = 2;

#include "engine/math/color.h"
#include "engine/math/vector2.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

// Opaque surfaces write depth and hide what is behind; Transparent blends by alpha over what is
// behind (premultiplied); Additive adds its light (flashes, sparks).
enum class BlendMode { Opaque, Transparent, Additive };

// MeshUv: the mesh's texture coordinates times uvScale. World: tiled in world space, one repeat
// every tileSize metres, laid from the side the surface faces most (walls and floors of any
// size keep one texel size and meet without seams along their edges).
enum class TextureMapping { MeshUv, World };

struct Material {
    std::string name;
    Color color = Color::white(); // multiplies the albedo
    std::shared_ptr<const Texture> albedo;
    TextureMapping mapping = TextureMapping::MeshUv;
    Vector2 uvScale{1, 1};
    float tileSize = 2; // metres, World mapping
    BlendMode blend = BlendMode::Opaque;
    bool castsShadows = true;

    // Terrain only: a second picture (rock) blended in over the albedo on the heights (0 at the
    // terrain's origin, 1 at its full height) and on the slopes (1 − the normal's upward part:
    // 0 flat, 1 a cliff), whichever asks for more of it.
    struct TerrainBlend {
        std::shared_ptr<const Texture> picture;
        float highFrom = 0.45f, highTo = 0.7f;
        float steepFrom = 0.25f, steepTo = 0.45f;
    } terrain;
};

} // namespace engine
