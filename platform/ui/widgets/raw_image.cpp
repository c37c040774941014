/*
 * Chooses what a widget shows from two separately held sources, a picture and a render surface.
 * texture() decides at each call, so clearing the surface brings the picture back.
 */
#include "ui/widgets/raw_image.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "render/assets/texture_assets.h"
#include "render/render_texture.h"
#include "ui/layout/rect_transform.h"

namespace engine {

void RawImage::awake() {
    RectTransform::of(*gameObject());
}

const Texture* RawImage::texture() const {
    if (surface_) return surface_.get();
    return picture_.get();
}

void RawImage::setTexture(std::shared_ptr<Texture2D> picture) {
    picture_ = std::move(picture);
    // The old path no longer describes the picture, so "texture" must stop reporting it.
    texturePath_.clear();
}

void RawImage::setRenderTexture(std::shared_ptr<RenderTexture> surface) {
    surface_ = std::move(surface);
}

void RawImage::reflect(ClassBuilder<RawImage>& c) {
    c.field("color", &RawImage::color);
    c.field("uvRect", &RawImage::uvRect);
    c.property<std::string>(
        "texture", [](const RawImage& r) { return r.texturePath_; },
        [](RawImage& r, std::string path) {
            // Stored before the load and whatever its outcome, so the property reads back as
            // given.
            r.texturePath_ = path;
            r.picture_ = path.empty() ? nullptr : TextureAssets::loadFor(r, path, "showing its colour only");
        });
    // No name is stored here: it is read from the surface, and reads as empty when there is none.
    c.property<std::string>(
        "renderTexture", [](const RawImage& r) { return r.surface_ ? r.surface_->name : std::string(); },
        [](RawImage& r, std::string name) {
            r.surface_ = name.empty() ? nullptr : RenderTexture::named(name);
        });
}

} // namespace engine
