/*
 * Registers the component classes the kit's scenes are built from in one call. The engine's
 * physics, render, UI and animation classes go in first, then the kit's own, from the player and
 * guns to the enemies, the combat displays and the first-person view.
 */
#include "animation/register_animation.h"
#include "fpskit/combat/combat_effects.h"
#include "fpskit/fpskit.h"
#include "physics/physics.h"
#include "render/render.h"
#include "ui/ui.h"

namespace fpskit {

void registerFpsKitClasses() {
    engine::registerPhysicsClasses();
    engine::registerRenderClasses();       // the kit's scenes draw with meshes
    engine::registerUiClasses();           // its HUD widgets and sounds
    animation::registerAnimationClasses(); // and soldiers
    engine::registerClass<PlayerControls>();
    engine::registerClass<PlayerMotor>();
    engine::registerClass<Gun>();
    engine::registerClass<WeaponManager>();
    // Damageable goes in ahead of PlayerVitals, which derives from it.
    engine::registerClass<Damageable>();
    engine::registerClass<PlayerVitals>();
    engine::registerClass<HealthReadout>();
    engine::registerClass<AmmoReadout>();
    engine::registerClass<EnemyRoster>();
    engine::registerClass<EnemyVitals>();
    engine::registerClass<EnemyBrain>();
    engine::registerClass<FollowCamera>();
    engine::registerClass<PlayerBot>();
    engine::registerClass<HealthPickup>();
    engine::registerClass<CombatReadout>();
    engine::registerClass<CoverPoints>();
    engine::registerClass<CombatSettings>();
    engine::registerClass<ShotTracers>();
    engine::registerClass<HeldGunPose>();
    engine::registerClass<CombatSounds>();
    engine::registerClass<CombatHud>();
    // The one step here that is a binding and not a class registration; it runs after the combat
    // classes above are in.
    bindCombatEffects();
    engine::registerClass<EnemyAnimator>();
    engine::registerClass<PlayerArms>();
    engine::registerClass<PlayerBody>();
    engine::registerClass<ViewmodelFit>();
}

} // namespace fpskit
