/*
 * Turns one pointer's drag into two look axes by its speed, not its position. update() takes a
 * fresh, unclaimed press that reachedAt() traces to this area and reads the settings once for the
 * whole drag. On later frames it divides the movement since last_ by the frame time and sends the
 * result through set(). Release and disabling both end the drag with the axes at zero.
 */
#include "ui/touch/touch_look_area.h"

#include "engine/core/settings_store.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/world/time.h"
#include "input/input.h"
#include "ui/layout/hit_test.h"
#include "ui/layout/screen_point.h"

#include <algorithm>

namespace engine {

void TouchLookArea::set(Vector2 v) {
    value_ = v;
    Input::setAxis(horizontalAxis, v.x);
    Input::setAxis(verticalAxis, v.y);
}

// A button or a stick drawn over the area takes its own presses.
TouchLookArea* TouchLookArea::reachedAt(Vector2 screenPoint) {
    const GameObject* hit = topmostWidgetAt(canvasPointFromScreen(screenPoint));
    // Climbs from the widget hit, so a press on a child reaches the nearest enabled area above it;
    // a disabled area is passed over and the climb goes on.
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (auto* area = t->gameObject()->getComponent<TouchLookArea>(); area && area->isActiveAndEnabled())
            return area;
    return nullptr;
}

void TouchLookArea::update() {
    if (!held_) {
        for (const Pointer& p : Input::pointers()) {
            if (!p.downNow || p.claimed || reachedAt(p.position) != this) continue;
            held_ = true;
            pointerId_ = p.id;
            // Movement is measured from the press itself, starting next frame, so the view does
            // not jump by the distance from the previous drag's end.
            last_ = p.position;
            sensitivity_ = SettingsStore::GetFloat("input.touchLookSensitivity", defaultSensitivity);
            acceleration_ = std::clamp(SettingsStore::GetFloat(AccelerationSetting, 0), 0.0f, 4.0f);
            invertY_ = SettingsStore::GetInt("input.invertY", 0) != 0;
            Input::claimPointer(p.id);
            return;
        }
        return;
    }
    const Pointer* pointer = Input::pointer(pointerId_);
    if (!pointer || !pointer->held) {
        held_ = false;
        set({0, 0});
        return;
    }
    const Vector2 at = pointer->position;
    const float seconds = Time::unscaledDeltaTime();
    // A frame of no length gives speed 0 instead of a division by zero.
    const float perSecond = seconds > 0 ? 1 / seconds : 0.0f;
    // 10 pixels in 0.02 seconds is 500 a second; at sensitivity 0.002 the axis reads 1, and with
    // acceleration 1 the gain grows to 0.003 and it reads 1.5.
    const Vector2 speed{(at.x - last_.x) * perSecond, (at.y - last_.y) * perSecond}; // pixels a second
    // A quick flick turns further than a slow drag over the same pixels, with acceleration on.
    const float gain = sensitivity_ * (1 + acceleration_ * speed.magnitude() / 1000);
    set({speed.x * gain, speed.y * gain * (invertY_ ? -1.0f : 1.0f)});
    last_ = at;
}

void TouchLookArea::onDisable() {
    if (held_) set({0, 0});
    held_ = false;
}

void TouchLookArea::reflect(ClassBuilder<TouchLookArea>& c) {
    c.field("horizontalAxis", &TouchLookArea::horizontalAxis)
        .field("verticalAxis", &TouchLookArea::verticalAxis);
}

} // namespace engine
