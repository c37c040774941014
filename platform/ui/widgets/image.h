#pragma once
// A widget that shows a picture (a sprite), tinted by a colour, optionally drawn only up to a
// fraction (health bars, dial arcs).
//
// In scene files the picture is a PNG path relative to the scenes folder, with an optional
// rectangle of it in pixels and a pivot:
//   {"type": "Image", "sprite": "pictures/bar.png", "spriteRect": [0, 0, 64, 8],
//    "spritePivot": [0, 0.5], "color": [1, 0, 0, 1], "imageType": "Filled", "fillAmount": 0.5}
// The three sprite fields may come in any order; the picture is cut once all are known.

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/object/component.h"
#include "engine/object/reflection.h"
#include "ui/widgets/sprite.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

class Image : public Behaviour {
    VH_COMPONENT(Image, Behaviour)
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Color color = Color::white();
    Type imageType = Type::Simple; // "imageType" in scene files ("type" names the class there)
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0; // which edge or corner the fill starts from; meaning depends on the method
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool raycastTarget = true;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite);

    // 0..1; values outside are clamped and NaN reads as 0.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    // The picture by file, as scene files give it. An empty path removes the picture; a path
    // that cannot be loaded logs an error and leaves no picture.
    const std::string& spritePath() const { return spritePath_; }
    void setSpritePath(const std::string& path);
    // Pixels of the file to show; unset: the whole file.
    const std::optional<Rect>& spriteRect() const { return spriteRect_; }
    void setSpriteRect(std::optional<Rect> rect);
    Vector2 spritePivot() const { return spritePivot_; }
    void setSpritePivot(Vector2 pivot);

    static void reflect(ClassBuilder<Image>& c);

protected:
    void awake() override;

private:
    void rebuildSprite();

    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1.0f;
    std::string spritePath_;
    std::optional<Rect> spriteRect_;
    Vector2 spritePivot_{0.5f, 0.5f};
};

} // namespace engine
