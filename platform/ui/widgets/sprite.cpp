/*
 * Builds sprites through one checked factory. The arguments are tested in turn, texture, then
 * rectangle, then scale, and the first failure logs an error and returns null, so a sprite that
 * exists had a valid rectangle inside its texture when it was made. The pivot is stored unchecked.
 */
#include "ui/widgets/sprite.h"

#include "engine/core/log.h"

#include <cmath>

namespace engine {

namespace {
// std::to_string writes six decimals, which are trimmed for the log: 12.5 arrives as "12.500000"
// and leaves as "12.5", while 100 becomes "100." and then "100" once the bare point is dropped.
std::string rectText(Rect r) {
    auto n = [](float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    return "(" + n(r.x) + ", " + n(r.y) + ", " + n(r.width) + ", " + n(r.height) + ")";
}
} // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        Log::error("Sprite::Create: no texture");
        return nullptr;
    }
    // Comparisons with NaN are false, so without this test a NaN rectangle would pass the range
    // checks below.
    const bool finite = std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                        std::isfinite(rect.height);
    if (!finite || rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.xMax() > static_cast<float>(texture->width()) ||
        rect.yMax() > static_cast<float>(texture->height())) {
        Log::error("Sprite::Create: rectangle " + rectText(rect) + " is empty or outside the " +
                   std::to_string(texture->width()) + " x " + std::to_string(texture->height()) + " texture" +
                   (texture->name.empty() ? std::string() : " '" + texture->name + "'"));
        return nullptr;
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(pixelsPerUnit > 0)) {
        Log::error("Sprite::Create: pixels per unit must be positive");
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    return sprite;
}

} // namespace engine
