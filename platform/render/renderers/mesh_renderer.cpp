/*
 * Ties a mesh's picture, material and camera surface to the names scene files store. The path
 * setters keep the path, drop the old asset and load the new one, while a texture handed over
 * directly clears its path. Since reflect() registers these setters, setting a path through
 * reflection loads the asset too.
 */
#include "render/renderers/mesh_renderer.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "render/assets/material_assets.h"
#include "render/assets/texture_assets.h"
#include "render/render_texture.h"

namespace engine {

void MeshRenderer::setTexturePath(const std::string& path) {
    texturePath_ = path;
    // Without this, an empty path would return below with the earlier picture still in place.
    texture_.reset();
    if (path.empty()) return;
    texture_ = TextureAssets::loadFor(*this, path, "drawing it in plain colour");
}

void MeshRenderer::setTexture(std::shared_ptr<Texture2D> texture) {
    texture_ = std::move(texture);
    // Otherwise texturePath() would go on naming a file that is not the one shown.
    texturePath_.clear();
}

std::string MeshRenderer::renderTextureName() const {
    return renderTexture_ ? renderTexture_->name : std::string();
}

void MeshRenderer::setRenderTextureName(const std::string& name) {
    renderTexture_ = name.empty() ? nullptr : RenderTexture::named(name);
}

void MeshRenderer::setMaterialPath(const std::string& path) {
    materialPath_ = path;
    material_.reset();
    if (path.empty()) return;
    material_ = MaterialAssets::loadFor(*this, path);
}

void MeshRenderer::reflect(ClassBuilder<MeshRenderer>& c) {
    c.enumField("mesh", &MeshRenderer::mesh, {"Cube", "Sphere", "Capsule", "Cylinder", "Plane"});
    c.field("color", &MeshRenderer::color);
    c.field("textureScale", &MeshRenderer::textureScale);
    c.property<std::string>("texture", &MeshRenderer::texturePath, &MeshRenderer::setTexturePath);
    c.property<std::string>("material", &MeshRenderer::materialPath, &MeshRenderer::setMaterialPath);
    c.property<std::string>("renderTexture", &MeshRenderer::renderTextureName,
                            &MeshRenderer::setRenderTextureName);
}

} // namespace engine
