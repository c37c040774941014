#pragma once
// Drawing, in one include: cameras, textures and their surfaces, meshes, terrains, the light and
// the look of a scene.

#include "render/camera.h"
#include "render/light.h"
#include "render/material.h"
#include "render/mesh.h"
#include "render/mesh_renderer.h"
#include "render/render_settings.h"
#include "render/render_texture.h"
#include "render/skinned_mesh_renderer.h"
#include "render/terrain_renderer.h"
#include "render/texture.h"
#include "render/texture_assets.h"

namespace engine {

// Makes Camera, MeshRenderer, SkinnedMeshRenderer, TerrainRenderer, Light and RenderSettings creatable by
// name with their fields and methods. Safe to call more than once.
void registerRenderClasses();

} // namespace engine
