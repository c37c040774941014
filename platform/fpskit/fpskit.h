#pragma once
// The first-person shooter kit in one include: the player rig (controls, motor, weapons,
// vitals, readouts), the enemies (roster, brain, vitals), navigation, the chase camera, the
// bot and the hooks the game binds.
//
// A player: an object with PlayerControls, PlayerMotor, PlayerVitals and WeaponManager, a
// child "Head" at eye height (the motor's `head`) and Gun children under the manager. An
// enemy: an object with EnemyVitals and EnemyBrain. The HUD reads a HealthReadout and an
// AmmoReadout, and the referee the EnemyRoster. See docs/fpskit.md.

#include "fpskit/bot/player_bot.h"
#include "fpskit/combat/combat_events.h"
#include "fpskit/combat/combat_readout.h"
#include "fpskit/combat/combat_settings.h"
#include "fpskit/damageable.h"
#include "fpskit/enemies/difficulty.h"
#include "fpskit/enemies/enemy_animator.h"
#include "fpskit/enemies/enemy_brain.h"
#include "fpskit/enemies/enemy_mover.h"
#include "fpskit/enemies/enemy_roster.h"
#include "fpskit/enemies/enemy_vitals.h"
#include "fpskit/feedback/combat_sounds.h"
#include "fpskit/feedback/held_gun_pose.h"
#include "fpskit/feedback/shot_tracers.h"
#include "fpskit/follow_camera.h"
#include "fpskit/hud/combat_hud.h"
#include "fpskit/navigation/cover_points.h"
#include "fpskit/navigation/nav_crowd.h"
#include "fpskit/navigation/navigation.h"
#include "fpskit/navigation/tactics.h"
#include "fpskit/player/health_pickup.h"
#include "fpskit/player/player_arms.h"
#include "fpskit/player/player_body.h"
#include "fpskit/player/player_controls.h"
#include "fpskit/player/player_motor.h"
#include "fpskit/player/player_vitals.h"
#include "fpskit/player/readouts.h"
#include "fpskit/player/viewmodel_fit.h"
#include "fpskit/weapons/gun.h"
#include "fpskit/weapons/weapon_manager.h"

namespace fpskit {

// Makes the kit's classes creatable by name with their fields and methods (and the engine's
// and physics' classes they stand on). Safe to call more than once.
void registerFpsKitClasses();

} // namespace fpskit
