/*
 * Maps window points to canvas space and back, and clicks a button when press and release both
 * land on it. Both mappings look up the top overlay canvas anew on each call, so they follow
 * changes in sorting order, size or transform. Without such a canvas they fall back to pixels
 * measured from the middle of the screen, y up.
 */
#include "desktop/pointer_taps.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/world/world.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/hit_test.h"
#include "ui/rect_transform.h"

namespace engine::desktop {

namespace {
// The canvas drawn last over the screen: the one a tap reaches first.
Canvas* topOverlay() {
    Canvas* top = nullptr;
    if (World* world = World::current())
        world->forEach<Canvas>([&](Canvas& c) {
            // Nested canvases are skipped, since only a root canvas is its own rootCanvas(). With
            // equal sorting orders, >= lets the one visited later win.
            if (c.renderMode == RenderMode::ScreenSpaceOverlay && c.enabled() && c.rootCanvas() == &c &&
                (!top || c.sortingOrder >= top->sortingOrder))
                top = &c;
        });
    return top;
}
} // namespace

void PointerTaps::setWindowSize(int width, int height, int pixelWidth, int pixelHeight) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    // A missing pixel size falls back to the window size, one pixel per window unit; no divisor
    // here can be zero.
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : width_;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : height_;
}

// As the canvas is drawn: its rectangle stretched over the screen's pixels, y up.
Vector2 PointerTaps::toCanvas(Vector2 p) const {
    const float px = p.x * pixelWidth_ / width_, py = p.y * pixelHeight_ / height_;
    Canvas* canvas = topOverlay();
    if (!canvas) return {px - pixelWidth_ * 0.5f, pixelHeight_ * 0.5f - py};
    const Rect area = RectTransform::of(*canvas->gameObject()).rect();
    // With an area from (-400, -300) sized 800 × 600 on 1600 × 1200 pixels, px 200 and py 100 give
    // local (-300, 250).
    const Vector3 local{area.x + px * area.width / pixelWidth_,
                        area.y + (pixelHeight_ - py) * area.height / pixelHeight_, 0};
    const Vector3 world = canvas->transform().TransformPoint(local);
    return {world.x, world.y};
}

Vector2 PointerTaps::toWindow(Vector2 c) const {
    // Undoes the fallback of toCanvas(); an overlay canvas replaces this value below.
    Vector2 pixel{c.x + pixelWidth_ * 0.5f, pixelHeight_ * 0.5f - c.y};
    if (Canvas* canvas = topOverlay()) {
        const Rect area = RectTransform::of(*canvas->gameObject()).rect();
        const Vector3 local = canvas->transform().InverseTransformPoint({c.x, c.y, 0});
        pixel = {(local.x - area.x) * pixelWidth_ / area.width,
                 pixelHeight_ - (local.y - area.y) * pixelHeight_ / area.height};
    }
    return {pixel.x * width_ / pixelWidth_, pixel.y * height_ / pixelHeight_};
}

Button* PointerTaps::buttonAt(Vector2 canvasPoint) {
    for (GameObject* o = topmostWidgetAt(canvasPoint); o; o = o->parent())
        if (Button* button = o->getComponent<Button>()) return button;
    return nullptr;
}

void PointerTaps::press(Vector2 windowPoint) {
    pressed_ = buttonAt(toCanvas(windowPoint));
}

Button* PointerTaps::release(Vector2 windowPoint) {
    Button* pressed = pressed_.get();
    pressed_ = nullptr;
    if (!pressed || buttonAt(toCanvas(windowPoint)) != pressed) return nullptr;
    pressed->click();
    return pressed;
}

} // namespace engine::desktop
