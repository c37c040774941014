/*
 * Plays the game in place of a person by writing stick, look and button values into
 * PlayerControls, whose own input is switched off while the bot is enabled. Each update clears the
 * held controls, picks a new goal and path when the repath interval is over, looks for the nearest
 * visible enemy, and then handles weapons, walking and aiming. Walking and aiming both depend on
 * the enemy chosen earlier in the same update: walking steers the view only when there is none,
 * aiming only when there is one.
 */
#include "fpskit/bot/player_bot.h"

#include "fpskit/enemies/enemy_roster.h"
#include "fpskit/enemies/enemy_vitals.h"
#include "fpskit/navigation/navigation.h"
#include "fpskit/player/player_controls.h"
#include "fpskit/player/player_motor.h"
#include "fpskit/player/player_vitals.h"
#include "fpskit/weapons/weapon_manager.h"
#include "physics/physics.h"

#include <cmath>

namespace fpskit {

using engine::Mathf;
using engine::Vector3;

namespace {
constexpr const char* HealthKitTag = "HeathKit";
constexpr float SteeredCornerReached = 0.5f; // metres: the body is steered, not placed
constexpr float StandOffDistance = 10;       // metres: closer than this to an enemy in sight it stops
constexpr float ChestHeight = 1.2f;
} // namespace

// Without PlayerControls it only warns, and update() and onDisable() then do nothing. The previous
// useInput value is saved before it is overwritten, so that onDisable() can put it back.
void PlayerBot::onEnable() {
    controls_ = getComponent<PlayerControls>();
    motor_ = getComponent<PlayerMotor>();
    vitals_ = getComponent<PlayerVitals>();
    weapons_ = getComponent<WeaponManager>();
    if (!controls_) {
        engine::Log::warning("PlayerBot on \"" + gameObject()->path() + "\" has no PlayerControls to drive");
        return;
    }
    usedInput_ = controls_->useInput;
    controls_->useInput = false;
    release();
    hasGoal_ = false;
}

void PlayerBot::onDisable() {
    if (!controls_) return;
    release();
    controls_->useInput = usedInput_;
}

// Zeroes the sticks and lets go of fire and sprint. The reload and switchWeapon requests are not
// touched here.
void PlayerBot::release() {
    PlayerControls& c = *controls_;
    c.moveX = c.moveY = c.lookX = c.lookY = 0;
    c.fire = c.sprint = false;
}

float PlayerBot::health() const {
    // What the screen shows, as a person would read it.
    if (vitals_ && vitals_->healthReadout) return vitals_->healthReadout->hitPoints;
    return vitals_ ? vitals_->hitPoints : 100;
}

// Returns the nearest living enemy whose chest can be hit by a ray from the eye, or null.
// bestDistance starts at engageRange, so it serves as the range limit too, and the distance test
// comes first to spare raycasts on enemies that could not win.
EnemyVitals* PlayerBot::visibleEnemy() const {
    EnemyRoster* roster = EnemyRoster::find();
    if (!roster || !motor_) return nullptr;
    const Vector3 eye = motor_->eye().position();
    EnemyVitals* best = nullptr;
    float bestDistance = engageRange;
    for (const auto& e : roster->liveEnemies) {
        if (!e || e->dead()) continue;
        const Vector3 chest = e->transform().position() + Vector3{0, ChestHeight, 0};
        const float distance = Vector3::Distance(eye, chest);
        if (distance >= bestDistance) continue;
        engine::RaycastHit hit;
        // The ray runs half a metre past the chest point so that it can reach the body's
        // colliders. The object hit must belong to the enemy, so a wall reported instead rules
        // this enemy out.
        if (engine::Physics::Raycast(eye, chest - eye, distance + 0.5f, engine::Layers::DefaultRaycastLayers,
                                     hit) &&
            hit.gameObject->isChildOf(e->gameObject())) {
            best = e.get();
            bestDistance = distance;
        }
    }
    return best;
}

bool PlayerBot::bodyInClearView(EnemyVitals& enemy) const {
    // Both flanks of the body: one half behind a wall's end is not in clear view.
    const Vector3 eye = motor_->eye().position();
    const Vector3 chest = enemy.transform().position() + Vector3{0, ChestHeight, 0};
    // A horizontal offset at right angles to the line of sight, 0.3 to each side of the chest.
    const Vector3 side = Vector3::Cross(Vector3::up(), chest - eye).normalized() * 0.3f;
    for (Vector3 point : {chest + side, chest - side}) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(eye, point - eye, Vector3::Distance(eye, point) + 0.5f,
                                      engine::Layers::DefaultRaycastLayers, hit) ||
            !hit.gameObject->isChildOf(enemy.gameObject()))
            return false;
    }
    return true;
}

// A health kit comes first when health is low, however near an enemy is; enemies are considered
// only if no kit was chosen. Within each group the lowest cost wins, measured along the mesh if
// there is one and as a straight line otherwise. A negative cost counts as unreachable.
void PlayerBot::chooseGoal() {
    engine::World* world = engine::World::current();
    Navigation* nav = Navigation::current();
    NavMesh* mesh = nav ? nav->mesh() : nullptr;
    const Vector3 feet = transform().position();
    auto cost = [&](Vector3 to) { return mesh ? mesh->pathLength(feet, to) : Vector3::Distance(feet, to); };

    hasGoal_ = false;
    float best = 1e30f;
    if (health() <= lowHealth)
        for (engine::GameObject* kit : world->findAllWithTag(HealthKitTag)) {
            const float c = cost(kit->transform().position());
            if (c >= 0 && c < best) {
                best = c;
                goal_ = kit->transform().position();
                hasGoal_ = true;
                goalIsEnemy_ = false;
            }
        }
    if (!hasGoal_)
        if (EnemyRoster* roster = EnemyRoster::find())
            for (const auto& e : roster->liveEnemies) {
                if (!e || e->dead()) continue;
                const float c = cost(e->transform().position());
                if (c >= 0 && c < best) {
                    best = c;
                    goal_ = e->transform().position();
                    hasGoal_ = true;
                    goalIsEnemy_ = true;
                }
            }
    path_.clear();
    // Entry 0 is the starting point, so walking begins with entry 1.
    pathIndex_ = 1;
    if (hasGoal_ && mesh) mesh->findPath(feet, goal_, path_);
    // With no mesh or no path found, it heads straight for the goal.
    if (hasGoal_ && path_.empty()) path_ = {feet, goal_};
}

void PlayerBot::walk(float dt) {
    PlayerControls& c = *controls_;
    c.moveX = c.moveY = 0;
    c.sprint = false;
    if (!hasGoal_) return;
    // In clear sight of an enemy close enough, it stands and fights; on the way to a health
    // kit, or with the enemy half behind cover, it keeps moving.
    if (goalIsEnemy_ && enemy_ && clearShot_ &&
        Vector3::Distance(transform().position(), enemy_->transform().position()) < StandOffDistance)
        return;
    const Vector3 feet = transform().position();
    // Height is ignored, so a corner on a slope or step still counts as reached. The loop can pass
    // several close corners in one frame.
    while (pathIndex_ < path_.size() &&
           Vector3::Distance(flat(feet), flat(path_[pathIndex_])) < SteeredCornerReached)
        ++pathIndex_;
    if (pathIndex_ >= path_.size()) return;
    const Vector3 toward = flat(path_[pathIndex_] - feet).normalized();
    // The stick, in the body's frame.
    const Vector3 local = engine::Quaternion::Inverse(transform().rotation()) * toward;
    // Full stick is 100. With the body facing +x and the corner toward +z, local is (-1, 0, 0), so
    // moveX is -100 and moveY 0: a pure strafe.
    c.moveX = local.x * 100;
    c.moveY = local.z * 100;
    // Sprints only with no enemy in sight and the direction within about 45 degrees of straight
    // ahead.
    c.sprint = !enemy_ && local.z > 0.7f;
    if (!enemy_) {
        // Looks where it goes.
        const float yaw = std::atan2(toward.x, toward.z) * Mathf::Rad2Deg;
        const float error = Mathf::DeltaAngle(transform().eulerAngles().y, yaw);
        // The error as a percentage of the turn possible this frame. If lookSpeed * dt is 4
        // degrees, an error of 2 gives 50, while an error of 10 gives 250 and is clamped to 100.
        c.lookX = Mathf::Clamp(error / (motor_->lookSpeed * dt) * 100, -100.0f, 100.0f);
        // Brings the view back to level: positive lookY reduces pitch, which is positive when
        // looking down.
        c.lookY = Mathf::Clamp(motor_->pitch / (motor_->lookSpeed * dt) * 100, -100.0f, 100.0f);
    }
}

void PlayerBot::aimAndFire(float dt) {
    PlayerControls& c = *controls_;
    c.fire = false;
    if (!enemy_) return;
    const engine::Transform& eye = motor_->eye();
    const Vector3 line = enemy_->transform().position() + Vector3{0, ChestHeight, 0} - eye.position();
    const float yaw = std::atan2(line.x, line.z) * Mathf::Rad2Deg;
    // An enemy 3 below the eye and 4 away horizontally gives atan2(-3, 4), about -37 degrees,
    // negated to 37 downward.
    const float pitch = -std::atan2(line.y, flat(line).magnitude()) * Mathf::Rad2Deg; // positive looks down
    const float yawError = Mathf::DeltaAngle(transform().eulerAngles().y, yaw);
    const float pitchError = pitch - motor_->pitch;
    const float turn = motor_->lookSpeed * dt;
    c.lookX = Mathf::Clamp(yawError / turn * 100, -100.0f, 100.0f);
    c.lookY = Mathf::Clamp(-pitchError / turn * 100, -100.0f, 100.0f);
    // Fires only once the view is within aimTolerance of the chest and this same enemy has been
    // the target for reactionTime.
    c.fire = Vector3::Angle(eye.forward(), line) <= aimTolerance &&
             engine::Time::time() - enemySince_ >= reactionTime;
}

// An empty magazine asks for a reload while reserve ammunition remains, unless one is already
// running. With both empty it asks for another weapon.
void PlayerBot::manageWeapons() {
    if (!weapons_) return;
    Gun* gun = weapons_->currentGun();
    if (!gun) return;
    if (gun->loaded == 0 && gun->reserve > 0 && !gun->reloading) controls_->reload = true;
    if (gun->loaded == 0 && gun->reserve == 0) controls_->switchWeapon = true;
}

void PlayerBot::update() {
    if (!controls_ || !motor_) return;
    // Released before the early returns, so a passive or dead bot does not keep walking or firing
    // on last frame's values.
    release();
    if (passive || (vitals_ && vitals_->dead())) return;
    const float dt = engine::Time::deltaTime();
    // walk() and aimAndFire() divide by dt, so a frame in which no game time passes must stop
    // here.
    if (!(dt > 0)) return;
    const float now = engine::Time::time();
    if (now >= nextRepath_) {
        chooseGoal();
        nextRepath_ = now + repathInterval;
    }
    EnemyVitals* seen = visibleEnemy();
    // The reaction delay restarts whenever the target changes, including when a nearer enemy takes
    // over or the same one reappears after being out of sight.
    if (seen != enemy_.get()) enemySince_ = now;
    enemy_ = seen;
    clearShot_ = seen && bodyInClearView(*seen);
    manageWeapons();
    walk(dt);
    aimAndFire(dt);
}

// Registers the tuning values only; run-time state such as the goal, path and current enemy is
// left out.
void PlayerBot::reflect(engine::ClassBuilder<PlayerBot>& c) {
    c.field("passive", &PlayerBot::passive)
        .field("lowHealth", &PlayerBot::lowHealth)
        .field("engageRange", &PlayerBot::engageRange)
        .field("aimTolerance", &PlayerBot::aimTolerance)
        .field("reactionTime", &PlayerBot::reactionTime)
        .field("repathInterval", &PlayerBot::repathInterval);
}

} // namespace fpskit
