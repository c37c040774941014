// The brain's rifle: when it may fire, whether a shot hits, where a miss goes, the magazine.
#include "fpskit/combat/combat_events.h"
#include "fpskit/damageable.h"
#include "fpskit/enemies/enemy_brain.h"
#include "fpskit/navigation/navigation.h"
#include "fpskit/player/player_motor.h"
#include "physics/physics.h"

#include <cmath>

namespace fpskit {

using engine::Mathf;
using engine::Vector3;

namespace {
constexpr float FastTarget = 2.5f; // m/s: a target moving faster is harder to hit
constexpr float FirePose = 0.15f;  // seconds a shot shows in the action
constexpr float ShotNoise = 40;    // metres an enemy's rifle is heard
} // namespace

float EnemyBrain::hitChance(float distance, bool selfMoving, bool targetMoving) const {
    float chance = accuracy * accuracyFalloff / (accuracyFalloff + std::max(distance, 0.0f));
    if (selfMoving) chance *= movingAccuracy;
    if (targetMoving) chance *= targetMovingAccuracy;
    return Mathf::Clamp01(chance);
}

bool EnemyBrain::reloading() const {
    return reloadDone_ >= 0;
}

void EnemyBrain::shoot(engine::GameObject& t) {
    const float now = engine::Time::time();
    if (holdFire || reloading() || now < nextShot_ || now < windUpUntil_ ||
        now - spottedTime_ < reactionTime || now - startTime_ < holdFireAtStart)
        return;
    if (roundsLeft <= 0) {
        reloadDone_ = now + reloadTime;
        call(static_cast<int>(CalloutKind::Reloading));
        return;
    }
    nextShot_ = now + fireInterval * engine::Random::Range(0.85f, 1.15f);
    ++shotsFired;
    --roundsLeft;
    fireUntil_ = now + FirePose;

    const Vector3 from = eye();
    const Vector3 aim = aimPoint(t);
    const float distance = Vector3::Distance(from, aim);
    float targetSpeed = 0;
    if (auto* motor = t.getComponent<PlayerMotor>()) targetSpeed = flat(motor->velocity).magnitude();
    // The first shot of a sighting only shows where it is.
    const bool hits =
        engine::Random::value() < hitChance(distance, moving_, targetSpeed > FastTarget) && revealed_;
    revealed_ = true;
    Vector3 point = aim;
    if (!hits) {
        // Wide of the body: past its edge by up to a metre, in a random direction across the line.
        const Vector3 line = (aim - from).normalized();
        Vector3 side = Vector3::Cross(line, Vector3::up()).normalized();
        if (side.sqrMagnitude() == 0) side = Vector3::right();
        const Vector3 up = Vector3::Cross(side, line);
        const float angle = engine::Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
        const float off = 0.7f + engine::Random::Range(0.0f, 1.0f);
        point = aim + (side * std::cos(angle) + up * std::sin(angle)) * off;
    }
    engine::RaycastHit hit;
    const Vector3 direction = (point - from).normalized();
    const float reach = attackRange * 1.5f;
    const bool struck = engine::Physics::Raycast(from, direction, reach, hitMask, hit);
    // Enemies hurt only their target, never one another.
    Damageable* victim = struck ? Damageable::of(hit.gameObject) : nullptr;
    if (victim && !victim->gameObject()->isChildOf(&t)) victim = nullptr;
    ShotPost post;
    post.origin = from;
    // Its drawn rifle, held at the chest, reaches about 0.7 m forward.
    const engine::GameObject* rifle = gameObject()->find("Gun");
    post.muzzle =
        rifle ? rifle->transform().position() + transform().forward() * 0.7f : from + direction * 0.6f;
    post.direction = direction;
    post.range = reach;
    post.noiseRadius = ShotNoise;
    post.hit = struck ? &hit : nullptr;
    post.hitBody = victim != nullptr;
    postShot(*this, gameObject(), post);
    if (victim) {
        Damage blow;
        blow.amount = damage * scaleDamage_;
        blow.point = hit.point;
        blow.direction = direction;
        blow.source = gameObject();
        blow.weapon = this;
        victim->TakeDamage(blow);
    }
    if (roundsLeft == 0) {
        reloadDone_ = now + reloadTime;
        call(static_cast<int>(CalloutKind::Reloading));
    }
}

} // namespace fpskit
