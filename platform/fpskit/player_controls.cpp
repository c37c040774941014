/*
 * Turns the engine's key and axis state into the plain control fields that components such as
 * WeaponManager read. The work is done in poll, which runs at most once per frame and looks up the
 * configured key names on its first run after enabling. Axes and held keys are written afresh,
 * while presses pile up until a reader clears them. With useInput off nothing is written, so
 * values set by other code stand.
 */
#include "fpskit/player_controls.h"

namespace fpskit {

namespace {
// An empty name means no key and stays silent; an unknown one is logged with the object's path and
// also gives None, so only that one action goes dead.
engine::KeyCode keyNamed(const std::string& name, const char* field, const engine::GameObject& owner) {
    if (name.empty()) return engine::KeyCode::None;
    if (auto key = engine::keyCodeFromName(name)) return *key;
    engine::Log::error("PlayerControls on \"" + owner.path() + "\": " + field + " names no key: \"" + name +
                       "\"");
    return engine::KeyCode::None;
}

// The test for None comes first, so an unbound action never reads as pressed, whatever the input
// system holds for that code.
bool down(engine::KeyCode key) {
    return key != engine::KeyCode::None && engine::Input::GetKeyDown(key);
}
bool held(engine::KeyCode key) {
    return key != engine::KeyCode::None && engine::Input::GetKey(key);
}
} // namespace

void PlayerControls::onEnable() {
    // Makes the next poll look the names up again; a key name changed while the component stays
    // enabled has no effect until then.
    keysResolved_ = false;
}

void PlayerControls::resolveKeys() {
    const engine::GameObject& o = *gameObject();
    fire_ = keyNamed(fireKey, "fireKey", o);
    jump_ = keyNamed(jumpKey, "jumpKey", o);
    sprint_ = keyNamed(sprintKey, "sprintKey", o);
    reload_ = keyNamed(reloadKey, "reloadKey", o);
    switch_ = keyNamed(switchWeaponKey, "switchWeaponKey", o);
    zoom_ = keyNamed(zoomKey, "zoomKey", o);
    keysResolved_ = true;
}

void PlayerControls::poll() {
    const int frame = engine::Time::frameCount();
    // The frame is recorded only when polling goes ahead, so a call refused by useInput does not
    // use up the frame's single poll.
    if (!useInput || polledFrame_ == frame) return;
    polledFrame_ = frame;
    if (!keysResolved_) resolveKeys();
    using engine::Input;
    // Axes become percentages: 0.5 gives 50, and a source feeding 3 is cut to 100.
    moveX = engine::Mathf::Clamp(Input::GetAxis("Move X"), -1.0f, 1.0f) * 100;
    moveY = engine::Mathf::Clamp(Input::GetAxis("Move Y"), -1.0f, 1.0f) * 100;
    lookX = engine::Mathf::Clamp(Input::GetAxis("Look X"), -1.0f, 1.0f) * 100;
    lookY = engine::Mathf::Clamp(Input::GetAxis("Look Y"), -1.0f, 1.0f) * 100;
    fire = held(fire_);
    sprint = held(sprint_);
    // Presses are added, never cleared here: the one serving them clears them.
    jump = jump || down(jump_);
    reload = reload || down(reload_);
    switchWeapon = switchWeapon || down(switch_);
    zoomRequested = zoomRequested || down(zoom_);
}

void PlayerControls::reflect(engine::ClassBuilder<PlayerControls>& c) {
    c.field("moveX", &PlayerControls::moveX)
        .field("moveY", &PlayerControls::moveY)
        .field("lookX", &PlayerControls::lookX)
        .field("lookY", &PlayerControls::lookY)
        .field("fire", &PlayerControls::fire)
        .field("jump", &PlayerControls::jump)
        .field("sprint", &PlayerControls::sprint)
        .field("reload", &PlayerControls::reload)
        .field("switchWeapon", &PlayerControls::switchWeapon)
        .field("zoomRequested", &PlayerControls::zoomRequested)
        .field("zoomPressed", &PlayerControls::zoomPressed)
        .field("useInput", &PlayerControls::useInput)
        .field("fireKey", &PlayerControls::fireKey)
        .field("jumpKey", &PlayerControls::jumpKey)
        .field("sprintKey", &PlayerControls::sprintKey)
        .field("reloadKey", &PlayerControls::reloadKey)
        .field("switchWeaponKey", &PlayerControls::switchWeaponKey)
        .field("zoomKey", &PlayerControls::zoomKey);
}

} // namespace fpskit
