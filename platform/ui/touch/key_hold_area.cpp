/*
 * Turns a press inside a widget's rectangle into a held key. update() looks for a fresh, unclaimed
 * pointer, then follows it by id until it lifts; presses and releases all go through hold(), which
 * ignores repeats and so keeps downs and ups paired.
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
        // Copied at the press, so the later keyUp names the key that went down.
        heldKey_ = key;
        if (heldKey_ != KeyCode::None) Input::keyDown(heldKey_);
    } else if (heldKey_ != KeyCode::None) {
        Input::keyUp(heldKey_);
    }
}

void KeyHoldArea::update() {
    if (held_) {
        const Pointer* pointer = Input::pointer(pointerId_);
        // A pointer that can no longer be found counts as let go.
        if (!pointer || !pointer->held) hold(false);
        return;
    }
    const Rect area = RectTransform::of(*gameObject()).rect();
    for (const Pointer& p : Input::pointers()) {
        if (!p.downNow || p.claimed ||
            !area.Contains(widgetLocalPoint(*gameObject(), canvasPointFromScreen(p.position))))
            continue;
        pointerId_ = p.id;
        hold(true);
        Input::claimPointer(p.id);
        return;
    }
}

void KeyHoldArea::onDisable() {
    hold(false);
}

void KeyHoldArea::reflect(ClassBuilder<KeyHoldArea>& c) {
    c.enumField("key", &KeyHoldArea::key, keyCodeNames());
}

} // namespace engine
