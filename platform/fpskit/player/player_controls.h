#pragma once
// The player's input component: what the hands ask for this frame. The motor, the weapons and
// the zoom read it; nothing else in the kit reads the input package.
//
// With `useInput` on (the default) the fields are filled once per frame, before anyone reads
// them, from the touch-input package: the axes "Move X", "Move Y", "Look X", "Look Y" (each
// -1..1, scaled here to -100..100), the direct turn (Input::lookTurn) and the keys named by the
// *Key fields. A bot, a test or a
// script turns `useInput` off and writes the fields itself.
//
// Held controls (move, look, fire, sprint) are read as they stand. Presses (jump, reload,
// switchWeapon, zoomRequested) stay set until the part of the kit that serves them clears them.

#include "engine/engine.h"
#include "input/input.h"

namespace fpskit {

class PlayerControls : public engine::Behaviour {
    VH_COMPONENT(PlayerControls, engine::Behaviour)
public:
    // Movement: -100..100 at full deflection (x to the right, y forward).
    float moveX = 0;
    float moveY = 0;
    // Turning: -100..100 (x turns right, y looks up); full deflection turns at the motor's lookSpeed.
    float lookX = 0;
    float lookY = 0;
    // A turn this frame in degrees (x to the right, y up), taken as it is: a captured mouse's
    // movement, which the view follows directly with no rate cap (Input::lookTurn).
    float turnX = 0;
    float turnY = 0;
    bool fire = false;   // held: the gun fires while it is set
    bool sprint = false; // held
    bool jump = false;   // press
    bool reload = false; // press
    bool switchWeapon = false;
    // Set true to ask for a zoom toggle; the weapon manager clears it when it has served it.
    bool zoomRequested = false;
    // Read: the zoom is on.
    bool zoomPressed = false;

    bool useInput = true;
    engine::KeyCode fireKey = engine::KeyCode::LeftControl;
    engine::KeyCode jumpKey = engine::KeyCode::Space;
    engine::KeyCode sprintKey = engine::KeyCode::LeftShift;
    engine::KeyCode reloadKey = engine::KeyCode::R;
    engine::KeyCode switchWeaponKey = engine::KeyCode::Q;
    engine::KeyCode zoomKey = engine::KeyCode::Z;

    // Fills the fields from the input package, once per frame (later calls in the same frame
    // do nothing). Everything that reads the controls calls it first.
    void poll();

    static void reflect(engine::ClassBuilder<PlayerControls>& c);

protected:
    void update() override { poll(); }

private:
    int polledFrame_ = -1;
};

} // namespace fpskit
