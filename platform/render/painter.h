#pragma once
// Flat drawing into a RenderTexture: rectangles, pictures and text under an affine transform,
// clipped by polygons. Widgets are drawn through it; it knows nothing of widgets.
//
// Shapes are given in a local frame with y up (as widget rectangles are); the transform maps
// that frame to the surface's pixels, whose origin is the top left corner with y down.

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "render/texture.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class RenderTexture;

// pixel = (xx·x + xy·y + x0, yx·x + yy·y + y0)
struct Affine2D {
    float xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;

    Vector2 apply(Vector2 p) const { return {xx * p.x + xy * p.y + x0, yx * p.x + yy * p.y + y0}; }
    // The transform that maps o, o + x̂ and o + ŷ of the local frame to these three points.
    static Affine2D fromPoints(Vector2 origin, Vector2 xAxisEnd, Vector2 yAxisEnd) {
        return {xAxisEnd.x - origin.x,
                xAxisEnd.y - origin.y,
                yAxisEnd.x - origin.x,
                yAxisEnd.y - origin.y,
                origin.x,
                origin.y};
    }
};

struct TextStyle {
    std::string family = "DejaVu Sans"; // a font family fontconfig knows
    float size = 14;                    // line height basis, in local units
    bool bold = false;
    bool italic = false;
    Color color = Color::white();
    // Where the block of lines sits in the box: 0 left/top, 0.5 centre, 1 right/bottom.
    float alignX = 0, alignY = 0;
    bool wrap = true;            // break lines at spaces to fit the box's width
    bool dropOverflowing = true; // leave out lines after the first that do not fit the box's height
    float lineSpacing = 1;
};

class Painter2D {
public:
    // Draws into the surface (allocating its pixels if it has none yet); the surface counts one
    // more drawn picture when the painter is destroyed.
    explicit Painter2D(RenderTexture& target);
    ~Painter2D();
    Painter2D(const Painter2D&) = delete;
    Painter2D& operator=(const Painter2D&) = delete;

    // Every pixel set to the colour, whatever the clip.
    void clear(Color color);
    void setTransform(const Affine2D& localToPixels);

    void fillRect(const Rect& rect, Color color);
    // `source` is in the texture's pixels, origin at the bottom left. Each pixel of a picture is
    // multiplied by `tint` (a camera's surface takes only its alpha). A picture whose pixels
    // changed is converted again only after its Apply().
    void drawImage(const Texture& texture, const Rect& source, const Rect& dest, Color tint);
    // The source repeated at `tileSize` local units from the rectangle's bottom left corner.
    void drawTiled(const Texture& texture, const Rect& source, const Rect& dest, Vector2 tileSize,
                   Color tint);
    // Lines of text laid out in the box and clipped to it.
    void drawText(std::string_view text, const Rect& box, const TextStyle& style);
    // The width and height of the text on one line at this style's size, in local units.
    Vector2 measureText(std::string_view text, const TextStyle& style);
    // Where drawText puts the block of lines in the box (the widest line by the lines shown),
    // for a plate drawn behind them.
    Rect textBlock(std::string_view text, const Rect& box, const TextStyle& style);
    // Whether drawText shows all of the text in a box of that size: every line as wide as the
    // box at most and every line it needs within its height.
    bool textFits(std::string_view text, Vector2 boxSize, const TextStyle& style);

    // Clips later drawing to a polygon (in the current transform) until the matching popClip.
    void pushClip(std::span<const Vector2> polygon);
    void pushClipRect(const Rect& rect);
    void popClip();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
