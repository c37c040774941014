/*
 * Reads the keys and axes into plain fields that other code acts on. The first poll() of a frame
 * does the reading, so several users may call it in any order. Axes and held keys are overwritten
 * each time, while single presses stay set until whoever serves them clears them. With useInput
 * off the fields are left alone and can be set from elsewhere.
 */
#include "fpskit/player/player_controls.h"

namespace fpskit {

namespace {
// A key set to None is unbound and counts as not pressed.
bool down(engine::KeyCode key) {
    return key != engine::KeyCode::None && engine::Input::GetKeyDown(key);
}
bool held(engine::KeyCode key) {
    return key != engine::KeyCode::None && engine::Input::GetKey(key);
}
} // namespace

void PlayerControls::poll() {
    const int frame = engine::Time::frameCount();
    // A second read in one frame would still see the same key going down, and would set again a
    // press already served and cleared.
    if (!useInput || polledFrame_ == frame) return;
    polledFrame_ = frame;
    using engine::Input;
    // Clamped before scaling, so an axis at 1.4 gives 100 and one at -0.25 gives -25.
    moveX = engine::Mathf::Clamp(Input::GetAxis("Move X"), -1.0f, 1.0f) * 100;
    moveY = engine::Mathf::Clamp(Input::GetAxis("Move Y"), -1.0f, 1.0f) * 100;
    lookX = engine::Mathf::Clamp(Input::GetAxis("Look X"), -1.0f, 1.0f) * 100;
    lookY = engine::Mathf::Clamp(Input::GetAxis("Look Y"), -1.0f, 1.0f) * 100;
    // Turns are passed on as they come, neither clamped nor scaled like the axes above.
    turnX = Input::lookTurn().x;
    turnY = Input::lookTurn().y;
    // A click shorter than a frame (a touchpad's tap) comes down and up before it: still a shot.
    fire = held(fireKey) || down(fireKey);
    // Follows the key itself, so letting go ends the sprint at the next poll.
    sprint = held(sprintKey);
    // Presses are added, never cleared here: the one serving them clears them.
    jump = jump || down(jumpKey);
    reload = reload || down(reloadKey);
    switchWeapon = switchWeapon || down(switchWeaponKey);
    zoomRequested = zoomRequested || down(zoomKey);
}

void PlayerControls::reflect(engine::ClassBuilder<PlayerControls>& c) {
    c.field("moveX", &PlayerControls::moveX)
        .field("moveY", &PlayerControls::moveY)
        .field("lookX", &PlayerControls::lookX)
        .field("lookY", &PlayerControls::lookY)
        .field("turnX", &PlayerControls::turnX)
        .field("turnY", &PlayerControls::turnY)
        .field("fire", &PlayerControls::fire)
        .field("jump", &PlayerControls::jump)
        .field("sprint", &PlayerControls::sprint)
        .field("reload", &PlayerControls::reload)
        .field("switchWeapon", &PlayerControls::switchWeapon)
        .field("zoomRequested", &PlayerControls::zoomRequested)
        .field("zoomPressed", &PlayerControls::zoomPressed)
        .field("useInput", &PlayerControls::useInput)
        .enumField("fireKey", &PlayerControls::fireKey, engine::keyCodeNames())
        .enumField("jumpKey", &PlayerControls::jumpKey, engine::keyCodeNames())
        .enumField("sprintKey", &PlayerControls::sprintKey, engine::keyCodeNames())
        .enumField("reloadKey", &PlayerControls::reloadKey, engine::keyCodeNames())
        .enumField("switchWeaponKey", &PlayerControls::switchWeaponKey, engine::keyCodeNames())
        .enumField("zoomKey", &PlayerControls::zoomKey, engine::keyCodeNames());
}

} // namespace fpskit
