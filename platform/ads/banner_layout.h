#pragma once
// Where banners sit on a screen, in its pixels from the top left: sized in density-independent
// pixels, the screen standing for a phone 360 of them on its short side (at 1280 × 720 a
// 320 × 50 banner is 640 × 100 pixels), and placed as their position says. What a host draws,
// and what a check of the screen counts as covered.

#include "ads/ad_simulator.h"
#include "ads/ad_types.h"
#include "engine/math/rect.h"

#include <vector>

namespace ads {

// Screen pixels to one density-independent pixel.
float pixelsPerDp(int width, int height);

engine::Rect bannerRect(AdSize size, AdPosition position, int width, int height);

// The visible banners' rectangles, oldest first (later ones are drawn over earlier ones).
std::vector<engine::Rect> shownBannerRects(int width, int height);

} // namespace ads
