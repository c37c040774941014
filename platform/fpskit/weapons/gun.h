#pragma once
// A gun of the player's rig (a child of the WeaponManager's object). Firing casts one ray per
// shot from the player's eye (the motor's head) along its view, deviated by the spread, and
// hurts the first Damageable it hits; every shot is heard by the enemies within noiseRadius.
//
// Ammunition: `loaded` rounds in the magazine, `reserve` more carried. A reload takes
// reloadTime seconds of game time and moves min(magazineSize - loaded, reserve) rounds from
// the reserve into the magazine; an empty magazine reloads by itself when fire is held.

#include "engine/engine.h"
#include "engine/object/layers.h"

#include <cstdint>

namespace fpskit {

class WeaponManager;

class Gun : public engine::Behaviour {
    VH_COMPONENT(Gun, engine::Behaviour)
public:
    bool available = false;     // the player carries it; switching skips guns that are not
    float damage = 25;          // hit points per hit
    float range = 150;          // metres
    float fireInterval = 0.12f; // seconds between shots
    float spread = 1.5f;        // degrees: the largest deviation of a shot from the view
    float zoomSpread = 0.3f;    // the same while zoomed
    float zoomFieldOfView = 30; // degrees, for the camera while zoomed
    bool automatic = true;      // holding fire keeps firing; otherwise one shot per press
    int magazineSize = 30;
    int loaded = 30;
    int reserve = 90;
    float reloadTime = 1.5f; // seconds
    float noiseRadius = 40;  // metres: enemies this close hear each shot
    uint32_t hitMask = engine::Layers::DefaultRaycastLayers;

    // Read: shots fired so far, and whether a reload is under way.
    int shotsFired = 0;
    bool reloading = false;

    // One shot now if the gun may fire (held by an armed, living player, loaded, not reloading,
    // the interval passed); true when it fired.
    bool Fire();
    // Starts a reload when the magazine is not full and the reserve holds rounds.
    void Reload();
    bool canReload() const { return !reloading && loaded < magazineSize && reserve > 0; }

    static void reflect(engine::ClassBuilder<Gun>& c);

    // ---- Used by the WeaponManager.
    void setHolder(WeaponManager* holder) { holder_ = holder; }
    // Advances the reload and, with `trigger` held, fires as the interval allows.
    void tick(bool trigger, bool zoomed);
    void cancelReload();

private:
    WeaponManager* holder_ = nullptr;
    float nextShotTime_ = 0;
    float reloadDone_ = 0;
    bool triggerWasDown_ = false;
    bool zoomed_ = false;
};

} // namespace fpskit
