/*
 * Turns a press inside the widget into a held key. update() starts and ends the hold, onDisable()
 * ends it early, and both go through hold(), which pairs each key-down with one key-up.
 */
#include "ui/touch/key_hold_area.h"

#include "input/input.h"
#include "ui/layout/hit_test.h"
#include "ui/layout/rect_transform.h"
#include "ui/layout/screen_point.h"

namespace engine {

void KeyHoldArea::hold(bool on) {
    if (on == held_) return;
    held_ = on;
    if (on) {
        // If key changes from A to B during a hold, A is still the one released.
        heldKey_ = key;
        if (heldKey_ != KeyCode::None) Input::keyDown(heldKey_);
    } else if (heldKey_ != KeyCode::None) {
        Input::keyUp(heldKey_);
    }
}

void KeyHoldArea::update() {
    if (held_) {
        if (!Input::GetPointer()) hold(false);
        return;
    }
    if (!Input::GetPointerDown()) return;
    const Vector2 local = widgetLocalPoint(*gameObject(), canvasPointFromScreen(Input::pointerPosition()));
    if (!RectTransform::of(*gameObject()).rect().Contains(local)) return;
    hold(true);
    Input::claimPointer();
}

void KeyHoldArea::onDisable() {
    hold(false);
}

void KeyHoldArea::reflect(ClassBuilder<KeyHoldArea>& c) {
    c.enumField("key", &KeyHoldArea::key, keyCodeNames());
}

} // namespace engine
