/*
 * Turns the simulator's visible banners into pixel rectangles. shownBannerRects passes each to
 * bannerRect, which scales its size by pixelsPerDp and places it. Nothing is cached, so a result
 * holds for the banners and screen size of that call.
 */
#include "ads/banner_layout.h"

#include <algorithm>

namespace ads {

float pixelsPerDp(int width, int height) {
    // The floor of 1 keeps the scale positive for an empty screen.
    return static_cast<float>(std::max(1, std::min(width, height))) / 360.0f;
}

engine::Rect bannerRect(AdSize size, AdPosition position, int width, int height) {
    const float u = pixelsPerDp(width, height), w = static_cast<float>(width), h = static_cast<float>(height);
    const float bw = static_cast<float>(size.width) * u, bh = static_cast<float>(size.height) * u;
    // Starts at top centre, so each case changes just what differs: at 1280 × 720, Bottom moves a
    // 320 × 50 banner to y = 720 - 100 = 620.
    float x = (w - bw) / 2, y = 0;
    switch (position) {
    case AdPosition::Top:
        break;
    case AdPosition::Bottom:
        y = h - bh;
        break;
    case AdPosition::TopLeft:
        x = 0;
        break;
    case AdPosition::TopRight:
        x = w - bw;
        break;
    case AdPosition::BottomLeft:
        x = 0;
        y = h - bh;
        break;
    case AdPosition::BottomRight:
        x = w - bw;
        y = h - bh;
        break;
    case AdPosition::Center:
        y = (h - bh) / 2;
        break;
    }
    return {x, y, bw, bh};
}

std::vector<engine::Rect> shownBannerRects(int width, int height) {
    std::vector<engine::Rect> out;
    for (const AdSimulator::ShownBanner& b : AdSimulator::shownBanners())
        out.push_back(bannerRect(b.size, b.position, width, height));
    return out;
}

} // namespace ads
