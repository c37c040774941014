#pragma once
// A gun of the player's rig (a child of the WeaponManager's object). Firing casts one ray per
// shot from the player's eye (the motor's head) along its view, deviated by the spread, and
// hurts the first Damageable it hits; every shot is heard by the enemies within noiseRadius.
//
// Ammunition: `loaded` rounds in the magazine, `reserve` more carried. A reload takes
// reloadTime seconds of game time and moves min(magazineSize - loaded, reserve) rounds from
// the reserve into the magazine; an empty magazine reloads by itself when fire is held, and at
// once after its last round when the holder's autoReload is on.
//
// Recoil: each shot kicks the view up by `recoil` degrees (the holder lets it settle back) and
// widens the spread by `bloom`, up to `bloomMax` more than `spread`; the bloom shrinks again by
// `bloomRecovery` degrees a second.

#include "engine/engine.h"
#include "engine/object/layers.h"

#include <cstdint>
#include <string>
#include <utility>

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
    float recoil = 0.6f;     // degrees the view kicks up a shot
    float bloom = 0.3f;      // degrees a shot adds to the spread
    float bloomMax = 2;      // degrees of bloom at most
    float bloomRecovery = 4; // degrees a second the bloom shrinks
    std::string displayName; // what the HUD calls it ("ASSAULT RIFLE")
    std::string shotClip = "gunshot_rifle";
    std::string reloadClip = "reload";
    std::string dryFireClip = "dry_fire";
    float casingDelay = 0.45f; // seconds from a shot until its spent case lands (heard); < 0: none
    engine::Ref<engine::Transform> muzzle; // where the flash shows; unset: the gun's own place
    uint32_t hitMask = engine::Layers::DefaultRaycastLayers;

    // Read: shots fired so far, whether a reload is under way, the trigger pulled on a gun with
    // nothing left to fire, and the spread a shot would have now (degrees).
    int shotsFired = 0;
    bool reloading = false;
    int dryFires = 0;
    float currentSpread() const { return (zoomed_ ? zoomSpread : spread) + bloom_; }
    float currentBloom() const { return bloom_; } // degrees the spread has grown by
    // 0 at the start of a reload, 1 at its end (1 when none is under way).
    float reloadProgress() const;
    // The view kick owed since it was last taken (the holder turns the view by it).
    float takeKick() { return std::exchange(kick_, 0.0f); }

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
    // Where the flash of a shot shows: the muzzle, else a guess ahead of the eye.
    engine::Vector3 muzzlePosition(const engine::Transform& eye) const;

private:
    WeaponManager* holder_ = nullptr;
    float nextShotTime_ = 0;
    float reloadDone_ = 0;
    float bloom_ = 0;
    float kick_ = 0;
    bool triggerWasDown_ = false;
    bool zoomed_ = false;
};

} // namespace fpskit
