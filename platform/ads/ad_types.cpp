/*
 * Turns banner sizes and positions into short text: {300, 250} with BottomLeft gives "300x250
 * bottom-left".
 */
#include "ads/ad_types.h"

namespace ads {

const char* positionName(AdPosition position) {
    switch (position) {
    case AdPosition::Top:
        return "top";
    case AdPosition::Bottom:
        return "bottom";
    case AdPosition::TopLeft:
        return "top-left";
    case AdPosition::TopRight:
        return "top-right";
    case AdPosition::BottomLeft:
        return "bottom-left";
    case AdPosition::BottomRight:
        return "bottom-right";
    case AdPosition::Center:
        return "center";
    }
    // Reached only by a value outside the enumeration, since every enumerator returns above.
    return "?";
}

std::string describeBanner(AdSize size, AdPosition position) {
    return std::to_string(size.width) + "x" + std::to_string(size.height) + " " + positionName(position);
}

} // namespace ads
