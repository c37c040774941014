#pragma once
// Drawing, in one include: cameras, textures and their surfaces, meshes, terrains, the light and
// the look of a scene.

#include "render/assets/material.h"
#include "render/assets/mesh.h"
#include "render/assets/texture_assets.h"
#include "render/camera.h"
#include "render/light.h"
#include "render/render_settings.h"
#include "render/render_texture.h"
#include "render/renderers/mesh_renderer.h"
#include "render/renderers/skinned_mesh_renderer.h"
#include "render/renderers/terrain_renderer.h"
#include "render/texture.h"

namespace engine {

// Makes Camera, MeshRenderer, SkinnedMeshRenderer, TerrainRenderer, Light and RenderSettings creatable by
// name with their fields and methods. Safe to call more than once.
void registerRenderClasses();

} // namespace engine
