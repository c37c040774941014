/*
 * Converts points between window, screen and canvas space, and clicks a button when a press and
 * its release find the same one. press remembers the button under its point; release looks again
 * at its own point and compares.
 */
#include "desktop/input/pointer_taps.h"

#include "engine/object/game_object.h"
#include "ui/layout/hit_test.h"
#include "ui/layout/screen_point.h"
#include "ui/widgets/button.h"

namespace engine::desktop {

void PointerTaps::setWindowSize(int width, int height, int pixelWidth, int pixelHeight) {
    // Sizes below 1 are replaced because the conversions divide by them; missing pixel sizes fall
    // back to the window's.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : width_;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : height_;
}

Vector2 PointerTaps::toScreen(Vector2 p) const {
    // In an 800 by 600 window of 1600 by 1200 pixels, (100, 50) becomes (200, 1100).
    return {p.x * pixelWidth_ / width_, (height_ - p.y) * pixelHeight_ / height_};
}

Vector2 PointerTaps::toCanvas(Vector2 windowPoint) const {
    return canvasPointFromScreen(toScreen(windowPoint));
}

Vector2 PointerTaps::toWindow(Vector2 canvasPoint) const {
    const Vector2 s = screenPointFromCanvas(canvasPoint);
    return {s.x * width_ / pixelWidth_, height_ - s.y * height_ / pixelHeight_};
}

Button* PointerTaps::buttonAt(Vector2 canvasPoint) {
    for (GameObject* o = topmostWidgetAt(canvasPoint); o; o = o->parent())
        if (Button* button = o->getComponent<Button>()) return button;
    return nullptr;
}

bool PointerTaps::pressing() const {
    return pressed_.get() != nullptr;
}

void PointerTaps::press(Vector2 windowPoint) {
    pressed_ = buttonAt(toCanvas(windowPoint));
}

Button* PointerTaps::release(Vector2 windowPoint) {
    Button* pressed = pressed_.get();
    // Cleared before the click, so a handler finds no button held, and a release elsewhere ends
    // the press too.
    pressed_ = nullptr;
    if (!pressed || buttonAt(toCanvas(windowPoint)) != pressed) return nullptr;
    pressed->click();
    return pressed;
}

} // namespace engine::desktop
