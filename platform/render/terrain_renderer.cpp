/*
 * Holds the terrain's picture and publishes the renderer's fields to scene files. Setting a path
 * loads the picture at once.
 */
#include "render/terrain_renderer.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "render/texture_assets.h"

namespace engine {

void TerrainRenderer::setTexturePath(const std::string& path) {
    texturePath_ = path;
    // Dropped before loading, so an empty path or a failed load leaves no picture from the
    // previous path.
    texture_.reset();
    if (path.empty()) return;
    texture_ = TextureAssets::loadFor(*this, path, "drawing the terrain in its colours");
}

void TerrainRenderer::reportMissingTerrain() {
    // The flag is not reset here, so drawing code may call this every frame without flooding the
    // log.
    if (reported_) return;
    reported_ = true;
    Log::error("TerrainRenderer on " + gameObject()->path() +
               ": no loaded TerrainCollider on the object, so there is no ground to draw");
}

void TerrainRenderer::reflect(ClassBuilder<TerrainRenderer>& c) {
    c.field("color", &TerrainRenderer::color);
    c.field("peakColor", &TerrainRenderer::peakColor);
    c.field("textureScale", &TerrainRenderer::textureScale);
    // Goes through the setter, so a path assigned by reflection also loads its picture.
    c.property<std::string>("texture", &TerrainRenderer::texturePath, &TerrainRenderer::setTexturePath);
}

} // namespace engine
