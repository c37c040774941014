/*
 * Turns one pointer's drag into two input axes and a knob offset. While free, update() scans for a
 * fresh, unclaimed press on the pad or, with floating on, in the float area; once held, it follows
 * that pointer by id and sends a scaled vector through set(). The frame of the press runs on into
 * the drag step, so the axes answer at once. Release and disabling both end the hold and put a
 * floated pad back.
 */
#include "ui/touch/on_screen_joystick.h"

#include "engine/core/settings_store.h"
#include "engine/object/game_object.h"
#include "input/input.h"
#include "ui/layout/hit_test.h"
#include "ui/layout/rect_transform.h"
#include "ui/layout/screen_point.h"

#include <algorithm>
#include <cmath>

namespace engine {

void OnScreenJoystick::set(Vector2 v) {
    value_ = v;
    Input::setAxis(horizontalAxis, v.x);
    Input::setAxis(verticalAxis, v.y);
    if (RectTransform* k = knob.get()) {
        const Rect pad = RectTransform::of(*gameObject()).rect();
        // A pad 200 wide with radius 0 has a travel of 100, so v.x = 0.5 puts the knob 50 units
        // right. update() must use the same travel, or the knob would not sit under the thumb.
        const float travel = radius > 0 ? radius : pad.width * 0.5f;
        k->setAnchoredPosition({v.x * travel, v.y * travel});
    }
}

// A press in the float area (not on a button drawn over it) brings the pad under the thumb.
bool OnScreenJoystick::floatTo(Vector2 canvasPoint) {
    RectTransform* area = floatArea.get();
    if (!area || SettingsStore::GetInt(FloatingSetting, 0) == 0) return false;
    const GameObject* hit = topmostWidgetAt(canvasPoint);
    if (hit != area->gameObject() && hit != gameObject()) return false;
    if (!area->rect().Contains(widgetLocalPoint(*area->gameObject(), canvasPoint))) return false;
    RectTransform& self = RectTransform::of(*gameObject());
    home_ = self.anchoredPosition();
    moved_ = true;
    const Vector2 local = widgetLocalPoint(*gameObject(), canvasPoint);
    const Vector2 centre = self.rect().center();
    // Shifts the pad by the press's offset from its centre: home (100, 100), centre (0, 0) and a
    // press at (30, -10) give (130, 90).
    self.setAnchoredPosition(home_ + Vector2{local.x - centre.x, local.y - centre.y});
    return true;
}

void OnScreenJoystick::goHome() {
    // home_ means something only after a float; without this test a pad that never floated would
    // jump to an unset place.
    if (moved_) RectTransform::of(*gameObject()).setAnchoredPosition(home_);
    moved_ = false;
}

void OnScreenJoystick::update() {
    if (!held_) {
        const Rect pad = RectTransform::of(*gameObject()).rect();
        for (const Pointer& p : Input::pointers()) {
            if (!p.downNow || p.claimed) continue;
            const Vector2 at = canvasPointFromScreen(p.position);
            // floatTo() goes first because it also moves the pad; when it succeeds, the pad's own
            // rectangle is not tested.
            if (!floatTo(at) && !pad.Contains(widgetLocalPoint(*gameObject(), at))) continue;
            held_ = true;
            pointerId_ = p.id;
            // The cap of 0.9 keeps the divisor 1 - deadZone_ in the scaling below well away from
            // zero.
            deadZone_ = std::clamp(SettingsStore::GetFloat(DeadZoneSetting, defaultDeadZone), 0.0f, 0.9f);
            Input::claimPointer(p.id); // the drag walks, it does not also look
            break;
        }
        if (!held_) return;
    }
    const Pointer* pointer = Input::pointer(pointerId_);
    if (!pointer || !pointer->held) {
        held_ = false;
        set({0, 0});
        goHome();
        return;
    }
    const Rect pad = RectTransform::of(*gameObject()).rect();
    const Vector2 local = widgetLocalPoint(*gameObject(), canvasPointFromScreen(pointer->position));
    const float travel = radius > 0 ? radius : pad.width * 0.5f;
    // A pad without width and with no radius set would divide by zero below.
    if (!(travel > 0)) return;
    Vector2 v{(local.x - pad.center().x) / travel, (local.y - pad.center().y) / travel};
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // (3, 4) becomes (0.6, 0.8) while length stays 5, hence the min(length, 1) below. With a dead
    // zone of 0.1, a length of 0.55 comes out as (0.55 - 0.1) / 0.9 = 0.5.
    if (length > 1) v = {v.x / length, v.y / length};
    // A thumb resting near the middle stands still; past the dead zone the travel starts at 0.
    if (length <= deadZone_)
        v = {0, 0};
    else if (deadZone_ > 0)
        v = v * ((std::min(length, 1.0f) - deadZone_) / (1 - deadZone_) / std::min(length, 1.0f));
    set(v);
}

void OnScreenJoystick::onDisable() {
    if (held_) set({0, 0});
    held_ = false;
    goHome();
}

void OnScreenJoystick::reflect(ClassBuilder<OnScreenJoystick>& c) {
    c.field("horizontalAxis", &OnScreenJoystick::horizontalAxis)
        .field("verticalAxis", &OnScreenJoystick::verticalAxis)
        .field("knob", &OnScreenJoystick::knob)
        .field("radius", &OnScreenJoystick::radius)
        .field("floatArea", &OnScreenJoystick::floatArea);
}

} // namespace engine
