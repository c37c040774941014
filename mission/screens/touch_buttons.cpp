/*
 * Turns button taps into request flags on the player's controls. Each handler passes press() the
 * flag to raise, and press() looks the controls up afresh each time.
 */
#include "mission/screens/touch_buttons.h"

#include "fpskit/player/player_controls.h"

namespace Vornhollow {

namespace {
// Flags are only raised here, never cleared. With no controls in the scene the tap is dropped, not
// kept for later.
void press(bool fpskit::PlayerControls::*control) {
    if (fpskit::PlayerControls* controls = engine::World::current()->findFirst<fpskit::PlayerControls>())
        controls->*control = true;
}
} // namespace

void TouchButtons::Jump() {
    press(&fpskit::PlayerControls::jump);
}

void TouchButtons::Reload() {
    press(&fpskit::PlayerControls::reload);
}

void TouchButtons::SwitchWeapon() {
    press(&fpskit::PlayerControls::switchWeapon);
}

void TouchButtons::Zoom() {
    press(&fpskit::PlayerControls::zoomRequested);
}

void TouchButtons::reflect(engine::ClassBuilder<TouchButtons>& c) {
    c.method("Jump", &TouchButtons::Jump)
        .method("Reload", &TouchButtons::Reload)
        .method("SwitchWeapon", &TouchButtons::SwitchWeapon)
        .method("Zoom", &TouchButtons::Zoom);
}

} // namespace Vornhollow
