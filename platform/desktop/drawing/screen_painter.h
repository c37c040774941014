#pragma once
// Painting over the screen's picture in its pixels from the top left (the painter's frame has y
// up), for what the desktop host lays over the game: the ads, the error strip.

#include "ads/banner_layout.h"
#include "engine/math/rect.h"
#include "render/painter.h"
#include "render/render_texture.h"

#include <algorithm>
#include <string_view>

namespace engine::desktop {

// A density-independent pixel: the screen stands for a phone 360 of them high (or wide), as
// the banners are sized.
inline float dp(int width, int height) {
    return ads::pixelsPerDp(width, height);
}

class ScreenPainter {
public:
    explicit ScreenPainter(RenderTexture& screen)
        : painter_(screen), height_(static_cast<float>(screen.height())) {
        painter_.setTransform({1, 0, 0, -1, 0, height_});
    }
    void fill(const Rect& r, Color c) { painter_.fillRect(flip(r), c); }
    void text(std::string_view s, const Rect& r, float size, Color c, float alignX, bool bold = false,
              bool wrap = false) {
        TextStyle style;
        style.size = size;
        style.color = c;
        style.bold = bold;
        style.alignX = alignX;
        style.alignY = 0.5f;
        style.wrap = wrap;
        painter_.drawText(s, flip(r), style);
    }

private:
    Rect flip(const Rect& r) const { return {r.x, height_ - r.y - r.height, r.width, r.height}; }
    Painter2D painter_;
    float height_;
};

} // namespace engine::desktop
