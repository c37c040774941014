/*
 * Turns a collider's height field into a mesh and keeps that mesh between calls. drawnMesh()
 * refreshes the collider, reads its shape and compares it, with the renderer's colours and texture
 * scale, against what the kept mesh was made from. Only a difference leads to a rebuild. Picture
 * and material are loaded separately by their path setters and play no part in that test.
 */
#include "render/renderers/terrain_renderer.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "physics/terrain_collider.h"
#include "render/assets/material_assets.h"
#include "render/assets/mesh.h"
#include "render/assets/texture_assets.h"
#include "render/detail/meshes.h"

namespace engine {

// What the mesh was made from, to tell when it must be made again.
struct TerrainRenderer::Drawn {
    Mesh mesh;
    uint64_t revision = 0;
    int columns = 0, rows = 0;
    Vector3 size;
    Color low, high;
    Vector2 scale;
    bool made = false;
};

// Constructor and destructor are defined here because unique_ptr needs the complete Drawn to
// delete it, and the header only declares that type.
TerrainRenderer::TerrainRenderer() = default;
TerrainRenderer::~TerrainRenderer() = default;

const Mesh* TerrainRenderer::drawnMesh(TerrainCollider& collider) {
    // Must come before describeShape(), so that the revision compared below belongs to the
    // refreshed heights.
    collider.refreshIfChanged();
    const ShapeDescription shape = collider.describeShape();
    if (shape.kind != ShapeDescription::Kind::HeightField || !shape.heights) return nullptr;
    if (!drawn_) drawn_ = std::make_unique<Drawn>();
    Drawn& d = *drawn_;
    // Colours and texture scale are passed into the mesh data, so changing peakColor alone forces
    // a rebuild even at the same revision.
    if (!d.made || d.revision != shape.revision || d.columns != shape.columns || d.rows != shape.rows ||
        d.size != shape.size || d.low != color || d.high != peakColor || d.scale != textureScale) {
        d.mesh.setData(detail::terrainMesh(*shape.heights, shape.columns, shape.rows, shape.size, color,
                                           peakColor, textureScale),
                       VertexLayout::Static);
        d.mesh.name = gameObject()->name();
        // These copies must cover every value tested above; one left out would rebuild the mesh on
        // each call.
        d.revision = shape.revision;
        d.columns = shape.columns;
        d.rows = shape.rows;
        d.size = shape.size;
        d.low = color;
        d.high = peakColor;
        d.scale = textureScale;
        d.made = true;
    }
    // The renderer owns the mesh. Rebuilds refill the same object, so the address stays the same
    // until the renderer is destroyed.
    return &d.mesh;
}

void TerrainRenderer::setTexturePath(const std::string& path) {
    texturePath_ = path;
    texture_.reset();
    if (path.empty()) return;
    texture_ = TextureAssets::loadFor(*this, path, "drawing the terrain in its colours");
}

void TerrainRenderer::reportMissingTerrain() {
    if (reported_) return;
    // Never cleared here, so a terrain that goes missing a second time is not logged again.
    reported_ = true;
    Log::error("TerrainRenderer on " + gameObject()->path() +
               ": no loaded TerrainCollider on the object, so there is no ground to draw");
}

void TerrainRenderer::setMaterialPath(const std::string& path) {
    materialPath_ = path;
    material_.reset();
    if (path.empty()) return;
    material_ = MaterialAssets::loadFor(*this, path);
}

void TerrainRenderer::reflect(ClassBuilder<TerrainRenderer>& c) {
    c.field("color", &TerrainRenderer::color);
    c.field("peakColor", &TerrainRenderer::peakColor);
    c.field("textureScale", &TerrainRenderer::textureScale);
    c.property<std::string>("texture", &TerrainRenderer::texturePath, &TerrainRenderer::setTexturePath);
    c.property<std::string>("material", &TerrainRenderer::materialPath, &TerrainRenderer::setMaterialPath);
}

} // namespace engine
