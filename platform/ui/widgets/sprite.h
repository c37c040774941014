#pragma once
// A picture cut from a texture: a rectangle of its pixels and a pivot, the point of the
// rectangle that sits on the widget's position (0..1 across the rectangle; (0.5, 0) is the
// bottom centre). The sprite shares its texture, so pixels painted later show through it.

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "render/texture.h"

#include <memory>
#include <string>

namespace engine {

class Sprite {
public:
    // The rectangle is in pixels, origin at the bottom left. Null texture, an empty rectangle
    // or one reaching outside the texture: an error is logged and null returned.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; } // 0..1 of the rect
    Vector2 pivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // The file the texture came from, relative to the asset folder; empty for pictures made in code.
    std::string sourcePath;

private:
    Sprite() = default;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
};

} // namespace engine
