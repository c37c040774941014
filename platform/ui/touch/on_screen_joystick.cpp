/*
 * Turns a drag that began inside the pad into two axis values and a knob position. update() takes
 * the press, follows the pointer even outside the pad and zeroes the axes on release; set() is the
 * one place that writes value, axes and knob together.
 */
#include "ui/touch/on_screen_joystick.h"

#include "engine/object/game_object.h"
#include "input/input.h"
#include "ui/layout/hit_test.h"
#include "ui/layout/rect_transform.h"
#include "ui/layout/screen_point.h"

#include <cmath>

namespace engine {

void OnScreenJoystick::set(Vector2 v) {
    value_ = v;
    Input::setAxis(horizontalAxis, v.x);
    Input::setAxis(verticalAxis, v.y);
    if (RectTransform* k = knob.get()) {
        const Rect pad = RectTransform::of(*gameObject()).rect();
        const float travel = radius > 0 ? radius : pad.width * 0.5f;
        k->setAnchoredPosition({v.x * travel, v.y * travel});
    }
}

void OnScreenJoystick::update() {
    const Rect pad = RectTransform::of(*gameObject()).rect();
    const Vector2 local = widgetLocalPoint(*gameObject(), canvasPointFromScreen(Input::pointerPosition()));
    if (!held_ && Input::GetPointerDown() && pad.Contains(local)) {
        held_ = true;
        Input::claimPointer(); // the drag walks, it does not also look
    }
    // A fresh press falls through to here, so the stick already deflects in the frame it is
    // touched.
    if (!held_) return;
    if (!Input::GetPointer()) {
        held_ = false;
        set({0, 0});
        return;
    }
    const float travel = radius > 0 ? radius : pad.width * 0.5f;
    // A pad without width gives no scale to divide by; the axes keep their last values.
    if (!(travel > 0)) return;
    Vector2 v{(local.x - pad.center().x) / travel, (local.y - pad.center().y) / travel};
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // Shortens to the unit circle, keeping the direction. With a travel of 100, an offset of (150,
    // 0) gives (1.5, 0) and then (1, 0), while (60, 80) stays (0.6, 0.8).
    if (length > 1) v = {v.x / length, v.y / length};
    set(v);
}

void OnScreenJoystick::onDisable() {
    if (held_) set({0, 0});
    held_ = false;
}

void OnScreenJoystick::reflect(ClassBuilder<OnScreenJoystick>& c) {
    c.field("horizontalAxis", &OnScreenJoystick::horizontalAxis)
        .field("verticalAxis", &OnScreenJoystick::verticalAxis)
        .field("knob", &OnScreenJoystick::knob)
        .field("radius", &OnScreenJoystick::radius);
}

} // namespace engine
