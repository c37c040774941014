/*
 * Keeps an image's sprite in step with its path, rectangle and pivot. The setters of those three
 * store their value and call rebuildSprite(), which loads the texture and cuts a new sprite from
 * whatever is known so far. setSprite() goes the other way: it takes a finished sprite and copies
 * its path, rectangle and pivot into the fields. reflect() hands the same setters to scene data,
 * so loading a scene takes the same path as code does.
 */
#include "ui/widgets/image.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "render/assets/texture_assets.h"
#include "ui/layout/rect_transform.h"

namespace engine {

void Image::awake() {
    RectTransform::of(*gameObject());
}

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    spritePath_ = sprite_ ? sprite_->sourcePath : std::string();
    // A null sprite leaves the old rectangle and pivot in place, and they apply to the next path
    // set.
    if (sprite_) {
        spriteRect_ = sprite_->rect();
        spritePivot_ = sprite_->pivot();
    }
}

void Image::setFillAmount(float amount) {
    fillAmount_ = amount > 0 ? (amount < 1 ? amount : 1.0f) : 0.0f; // NaN fails both tests
}

void Image::setSpritePath(const std::string& path) {
    spritePath_ = path;
    // rebuildSprite() returns early on an empty path, so the old sprite has to be dropped here.
    if (path.empty()) sprite_.reset();
    rebuildSprite();
}

void Image::setSpriteRect(std::optional<Rect> rect) {
    spriteRect_ = rect;
    rebuildSprite();
}

void Image::setSpritePivot(Vector2 pivot) {
    spritePivot_ = pivot;
    rebuildSprite();
}

void Image::rebuildSprite() {
    if (spritePath_.empty()) return; // a picture made in code stays as it is
    // Dropped before loading, so a failure below cannot leave the previous picture showing. The
    // path is kept, so the next change of rectangle or pivot tries the load again.
    sprite_.reset();
    std::string why;
    std::shared_ptr<Texture2D> texture = TextureAssets::loadTexture(spritePath_, &why);
    if (!texture) {
        Log::error("Image on " + gameObject()->path() + ": picture \"" + spritePath_ +
                   "\" could not be loaded (" + why + ")");
        return;
    }
    const Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // The rectangle meets the texture's real size only here. One set before the path was merely
    // stored; with none set, a 64 by 8 texture is cut as {0, 0, 64, 8}.
    sprite_ = Sprite::Create(texture, spriteRect_.value_or(whole), spritePivot_);
    if (!sprite_) {
        Log::error("Image on " + gameObject()->path() + ": spriteRect does not fit picture \"" + spritePath_ +
                   "\"");
        return;
    }
    // Create() is not given the path; recording it lets setSprite() on another image take it over,
    // so that image can recut the picture too.
    sprite_->sourcePath = spritePath_;
}

namespace {
// "spriteRect": [x, y, width, height] in pixels, or [] for the whole picture.
void addSpriteRectField(ClassBuilder<Image>& c) {
    FieldInfo f;
    f.name = "spriteRect";
    f.type = ValueType::List;
    f.elementType = ValueType::Float;
    f.get = [](const Component& component) {
        const auto& image = static_cast<const Image&>(component);
        // An unset rectangle gives an empty list, which the setter below turns back into unset.
        Value::List list;
        if (image.spriteRect()) {
            const Rect r = *image.spriteRect();
            list = {Value(r.x), Value(r.y), Value(r.width), Value(r.height)};
        }
        return Value(std::move(list));
    };
    f.set = [](Component& component, const Value& v) {
        auto& image = static_cast<Image&>(component);
        const Value::List& list = v.as<Value::List>();
        if (list.empty()) {
            image.setSpriteRect(std::nullopt);
        } else if (list.size() == 4) {
            image.setSpriteRect(
                Rect{list[0].toFloat(), list[1].toFloat(), list[2].toFloat(), list[3].toFloat()});
        } else {
            // A list of another length changes nothing: the previous rectangle stays.
            Log::error("Image on " + component.gameObject()->path() +
                       ": spriteRect needs 4 numbers [x, y, width, " + "height], got " +
                       std::to_string(list.size()));
        }
    };
    c.info().addField(std::move(f));
}
} // namespace

void Image::reflect(ClassBuilder<Image>& c) {
    c.field("color", &Image::color);
    // The names follow the order of the enum's values, so a value added or moved there needs the
    // same change here.
    c.enumField("imageType", &Image::imageType, {"Simple", "Sliced", "Tiled", "Filled"});
    c.enumField("fillMethod", &Image::fillMethod,
                {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    c.property<float>("fillAmount", &Image::fillAmount, &Image::setFillAmount);
    c.field("fillOrigin", &Image::fillOrigin);
    c.field("fillClockwise", &Image::fillClockwise);
    c.field("preserveAspect", &Image::preserveAspect);
    c.field("raycastTarget", &Image::raycastTarget);
    c.property<std::string>("sprite", &Image::spritePath, &Image::setSpritePath);
    addSpriteRectField(c);
    c.property<Vector2>("spritePivot", &Image::spritePivot, &Image::setSpritePivot);
}

} // namespace engine
