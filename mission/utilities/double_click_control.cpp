/*
 * Turns pointer presses on the aiming area into a zoom request. Each frame, update compares the
 * area's presence with the previous frame, then hands an accepted press to Click, which counts it.
 * At two, DoubleClick clears the count and sets zoomRequested on the PlayerControls of the same
 * object.
 */
#include "mission/utilities/double_click_control.h"

#include "fpskit/player/player_controls.h"
#include "input/input.h"
#include "ui/touch/touch_look_area.h"

namespace Vornhollow {

void DoubleClickControl::update() {
    const bool shown = engine::World::current()->findFirst<engine::TouchLookArea>() != nullptr;
    if (aimAreaShown_ && !shown) {
        // A screen took the HUD's place: what was counted before it belongs to no pair.
        cancelInvoke("Reset");
        counter = 0;
    }
    // Stored before the early return, so the count is dropped once, on the frame the area goes.
    aimAreaShown_ = shown;
    if (!shown) return;
    if (engine::Input::GetPointerDown() && engine::TouchLookArea::reachedAt(engine::Input::pointerPosition()))
        Click();
}

void DoubleClickControl::Click() {
    // The test sees the old count: the first tap (0 to 1) starts the timer, the second (1 to 2)
    // does not.
    if (counter++ == 0) invoke("Reset", delay);
    if (counter == 2) DoubleClick();
}

void DoubleClickControl::DoubleClick() {
    counter = 0;
    engine::Log::info("Double Clikckkc");
    fpskit::PlayerControls* controls = getComponent<fpskit::PlayerControls>();
    if (!controls) return;
    controls->zoomRequested = true;
    engine::Log::info(controls->zoomPressed ? "True" : "False");
}

void DoubleClickControl::reflect(engine::ClassBuilder<DoubleClickControl>& c) {
    c.field("delay", &DoubleClickControl::delay)
        .field("counter", &DoubleClickControl::counter)
        .method("Click", &DoubleClickControl::Click)
        .method("DoubleClick", &DoubleClickControl::DoubleClick)
        .method("Reset", &DoubleClickControl::Reset);
}

} // namespace Vornhollow
