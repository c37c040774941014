#pragma once
// Arms the player with the weapon chosen in the shop. The engine store's "equipedGun" (written
// by the shop's play button) picks the kit's first weapon (v + 1 for v in 0..4; any other
// value leaves the scene's setting), and DataCentre::equipedGun marks weapons[equipedGun]
// available, when the component becomes active and again before the first frame.
//
// `weapons` lists the rig's five gun objects in the shop's order, which must also be their
// order under the kit's WeaponManager (its firstWeapon counts from 1 for the first gun).

#include "engine/engine.h"
#include "fpskit/player/player_controls.h"
#include "fpskit/weapons/weapon_manager.h"

#include <vector>

namespace Vornhollow {

class SetPlayerWeapon : public engine::Behaviour {
    VH_COMPONENT(SetPlayerWeapon, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> weapons;
    engine::Ref<fpskit::WeaponManager> weapon;
    engine::Ref<fpskit::PlayerControls> InputComponent; // kept, not otherwise used

    // Marks the equipped weapon available.
    void WeaponSettings();

    static void reflect(engine::ClassBuilder<SetPlayerWeapon>& c);

protected:
    void awake() override;
    void onEnable() override { WeaponSettings(); }
    void start() override;
};

} // namespace Vornhollow
