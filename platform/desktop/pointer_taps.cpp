#include "desktop/pointer_taps.h"

#include "engine/object/game_object.h"
#include "ui/button.h"
#include "ui/hit_test.h"

namespace engine::desktop {

void PointerTaps::setWindowSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

Vector2 PointerTaps::toCanvas(Vector2 p) const {
    return {p.x - width_ * 0.5f, height_ * 0.5f - p.y};
}

Vector2 PointerTaps::toWindow(Vector2 c) const {
    return {c.x + width_ * 0.5f, height_ * 0.5f - c.y};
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
