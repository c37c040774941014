#pragma once
// Material files named in scene files ("material": "materials/stone.json"), under the same folder
// as pictures (TextureAssets::folder()):
//   {"albedo": "textures/stone.png", "mapping": "World", "tileSize": 2.5, "color": [1.15, 1.15, 1.15, 1]}
// Optional fields: "blend" (Opaque, Transparent, Additive), "castsShadows" (true), "uvScale"
// ([1, 1]) and, for terrains, "terrain": {"picture": PNG, "highFrom", "highTo", "steepFrom",
// "steepTo"}: a second picture blended in on the heights and the slopes. Unknown fields are an error, so a
// misspelt one is never silently lost.

#include "render/assets/material.h"

#include <memory>
#include <string>

namespace engine {

class Component;

class MaterialAssets {
public:
    // The material of a file under the folder, shared while in use. Null, with an error that
    // names the file and what is wrong in it, when it cannot be read.
    static std::shared_ptr<const Material> load(const std::string& relativePath);
    // The same for a component's field; the error also names the component and its object.
    static std::shared_ptr<const Material> loadFor(const Component& owner, const std::string& relativePath);
};

} // namespace engine
