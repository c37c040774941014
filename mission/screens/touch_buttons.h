#pragma once
// The HUD's on-screen buttons for the kit's presses: each asks the player's PlayerControls
// (found by type) for a jump, a reload, a weapon switch or a zoom toggle, as the matching key
// would. Held controls (moving, looking, firing) come from the input axes and keys.

#include "engine/engine.h"

namespace Vornhollow {

class TouchButtons : public engine::Behaviour {
    VH_COMPONENT(TouchButtons, engine::Behaviour)
public:
    void Jump();
    void Reload();
    void SwitchWeapon();
    void Zoom();

    static void reflect(engine::ClassBuilder<TouchButtons>& c);
};

} // namespace Vornhollow
