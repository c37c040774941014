#include "ui/touch/touch_look_area.h"

#include "engine/core/settings_store.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/world/time.h"
#include "input/input.h"
#include "ui/layout/hit_test.h"
#include "ui/layout/screen_point.h"

namespace engine {

void TouchLookArea::set(Vector2 v) {
    value_ = v;
    Input::setAxis(horizontalAxis, v.x);
    Input::setAxis(verticalAxis, v.y);
}

// A button or a stick drawn over the area takes its own presses.
TouchLookArea* TouchLookArea::reachedAt(Vector2 screenPoint) {
    const GameObject* hit = topmostWidgetAt(canvasPointFromScreen(screenPoint));
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (auto* area = t->gameObject()->getComponent<TouchLookArea>(); area && area->isActiveAndEnabled())
            return area;
    return nullptr;
}

void TouchLookArea::update() {
    if (!held_) {
        if (!Input::GetPointerDown() || reachedAt(Input::pointerPosition()) != this) return;
        held_ = true;
        last_ = Input::pointerPosition();
        sensitivity_ = SettingsStore::GetFloat("input.touchLookSensitivity", defaultSensitivity);
        Input::claimPointer();
        return;
    }
    if (!Input::GetPointer()) {
        held_ = false;
        set({0, 0});
        return;
    }
    const Vector2 at = Input::pointerPosition();
    const float seconds = Time::unscaledDeltaTime();
    const float perSecond = seconds > 0 ? sensitivity_ / seconds : 0.0f;
    set({(at.x - last_.x) * perSecond, (at.y - last_.y) * perSecond});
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
