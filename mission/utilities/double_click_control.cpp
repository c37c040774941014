/*
 * Counts pointer presses and treats two within `delay` as a double tap, which requests a zoom on
 * the kit's controls.
 */
#include "mission/utilities/double_click_control.h"

#include "fpskit/player/player_controls.h"
#include "input/input.h"

namespace Vornhollow {

void DoubleClickControl::update() {
    if (engine::Input::GetPointerDown()) Click();
}

void DoubleClickControl::Click() {
    // Just the press that finds counter at 0 schedules the reset, so the window runs from the
    // first tap and the second does not extend it.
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
        .method("Click", &DoubleClickControl::Click)
        .method("DoubleClick", &DoubleClickControl::DoubleClick)
        .method("Reset", &DoubleClickControl::Reset);
}

} // namespace Vornhollow
