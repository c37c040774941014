/*
 * Fires, reloads and spreads the shots of a gun that hits instantly along a ray. The holder
 * supplies the eye and permission to fire, while tick takes the trigger and zoom state, finishes a
 * due reload and then calls Fire or Reload. Fire spends a round, casts from the eye, posts the
 * shot and damages what it struck. Both paths share the loaded count, the reloading flag and the
 * game clock.
 */
#include "fpskit/weapons/gun.h"

#include "fpskit/combat/combat_events.h"
#include "fpskit/damageable.h"
#include "fpskit/weapons/weapon_manager.h"
#include "physics/physics.h"

#include <cmath>

namespace fpskit {

namespace {
// Game time is a float sum of frame steps: a shot due "now" may read a hair late.
constexpr float TimeTolerance = 1e-4f;

// A direction within `degrees` of the eye's forward, spread evenly over the cone's disc.
engine::Vector3 deviate(const engine::Transform& eye, float degrees) {
    if (!(degrees > 0)) return eye.forward();
    // The square root evens out the disc, whose area grows with the square of its radius; a plain
    // random value would bunch shots at the centre. A value of 0.25 lands at half of `degrees`.
    const float off = degrees * std::sqrt(engine::Random::value()) * engine::Mathf::Deg2Rad;
    const float around = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
    const engine::Vector3 local{std::sin(off) * std::cos(around), std::sin(off) * std::sin(around),
                                std::cos(off)};
    return eye.rotation() * local;
}
} // namespace

bool Gun::Fire() {
    const float now = engine::Time::time();
    if (!holder_ || !holder_->armed() || !gameObject()->activeInHierarchy() || reloading || loaded <= 0 ||
        now + TimeTolerance < nextShotTime_)
        return false;
    // Shots keep their rhythm over frames longer than the interval; after a pause it starts afresh.
    if (nextShotTime_ < now - fireInterval) nextShotTime_ = now;
    // Counts on from the time the shot was due, not from now: with an interval of 0.1, a shot due
    // at 1.00 and fired at 1.05 puts the next at 1.10. The minimum keeps the due time moving when
    // the interval is zero.
    nextShotTime_ += std::max(fireInterval, 0.001f);
    --loaded;
    ++shotsFired;

    const engine::Transform& eye = holder_->eye();
    const engine::Vector3 from = eye.position();
    const engine::Vector3 direction = deviate(eye, currentSpread());
    // Grows after this shot's direction is drawn, so a shot never widens itself.
    bloom_ = std::min(bloom_ + std::max(bloom, 0.0f), std::max(bloomMax, 0.0f));
    kick_ += std::max(recoil, 0.0f);
    engine::RaycastHit hit;
    const bool struck = engine::Physics::Raycast(from, direction, range, hitMask, hit);
    Damageable* target = struck ? Damageable::of(hit.gameObject) : nullptr;
    ShotPost post;
    post.origin = from;
    post.muzzle = muzzlePosition(eye);
    post.direction = direction;
    post.range = range;
    post.noiseRadius = noiseRadius;
    post.byPlayer = true;
    // Points at a local of this call, so it must not be kept after Fire returns.
    post.hit = struck ? &hit : nullptr;
    post.hitBody = target != nullptr;
    // Posted before the damage below is dealt. The ray started at the eye; the muzzle position
    // goes along only as data.
    postShot(*this, holder_->gameObject(), post);
    if (target) {
        Damage blow;
        blow.amount = damage;
        blow.part = target->partAt(hit.point);
        blow.point = hit.point;
        blow.direction = direction;
        blow.source = holder_->gameObject();
        blow.weapon = this;
        blow.byPlayer = true;
        target->TakeDamage(blow);
    }
    return true;
}

float Gun::reloadProgress() const {
    // Reads as complete when no reload runs, and avoids dividing by a zero reloadTime. With a
    // reloadTime of 2 and 0.5 left the result is 0.75.
    if (!reloading || !(reloadTime > 0)) return 1;
    return engine::Mathf::Clamp01(1 - (reloadDone_ - engine::Time::time()) / reloadTime);
}

engine::Vector3 Gun::muzzlePosition(const engine::Transform& eye) const {
    if (muzzle) return muzzle->position();
    // Without one marked: ahead of the eye and to the lower right, where a held gun's muzzle is.
    return eye.position() + eye.forward() * 0.75f + eye.right() * 0.16f - eye.up() * 0.14f;
}

void Gun::Reload() {
    if (!canReload()) return;
    reloading = true;
    // No rounds move yet; tick transfers them once this time is reached, so cancelReload has
    // nothing to give back.
    reloadDone_ = engine::Time::time() + reloadTime;
}

void Gun::cancelReload() {
    reloading = false;
}

void Gun::tick(bool trigger, bool zoomed) {
    zoomed_ = zoomed;
    bloom_ = std::max(bloom_ - std::max(bloomRecovery, 0.0f) * engine::Time::deltaTime(), 0.0f);
    if (reloading && engine::Time::time() + TimeTolerance >= reloadDone_) {
        // With a magazine of 30, 12 loaded and 10 in reserve, 10 move, leaving 22 and 0. The
        // clamps below keep a gun loaded beyond magazineSize from handing rounds back.
        const int moved = std::min(magazineSize - loaded, reserve);
        loaded += std::max(moved, 0);
        reserve -= std::max(moved, 0);
        reloading = false;
    }
    if (trigger && (automatic || !triggerWasDown_)) {
        if (loaded <= 0) {
            if (reserve <= 0 && !triggerWasDown_) ++dryFires; // the click of an empty gun
            Reload();
        } else {
            // A gun that is not automatic leaves after one attempt; an automatic one goes on until
            // Fire refuses.
            while (Fire() && automatic) {
            }
        }
    }
    if (loaded <= 0 && holder_ && holder_->autoReload) Reload();
    // Stored last because the tests above compare the trigger with the previous tick; an early
    // return would make a held trigger look like a new press.
    triggerWasDown_ = trigger;
}

void Gun::reflect(engine::ClassBuilder<Gun>& c) {
    c.field("available", &Gun::available)
        .field("damage", &Gun::damage)
        .field("range", &Gun::range)
        .field("fireInterval", &Gun::fireInterval)
        .field("spread", &Gun::spread)
        .field("zoomSpread", &Gun::zoomSpread)
        .field("zoomFieldOfView", &Gun::zoomFieldOfView)
        .field("automatic", &Gun::automatic)
        .field("magazineSize", &Gun::magazineSize)
        .field("loaded", &Gun::loaded)
        .field("reserve", &Gun::reserve)
        .field("reloadTime", &Gun::reloadTime)
        .field("noiseRadius", &Gun::noiseRadius)
        .field("recoil", &Gun::recoil)
        .field("bloom", &Gun::bloom)
        .field("bloomMax", &Gun::bloomMax)
        .field("bloomRecovery", &Gun::bloomRecovery)
        .field("displayName", &Gun::displayName)
        .field("shotClip", &Gun::shotClip)
        .field("reloadClip", &Gun::reloadClip)
        .field("casingDelay", &Gun::casingDelay)
        .field("dryFireClip", &Gun::dryFireClip)
        .field("muzzle", &Gun::muzzle)
        .field("shotsFired", &Gun::shotsFired)
        .field("reloading", &Gun::reloading)
        .field("dryFires", &Gun::dryFires)
        .method("Fire", &Gun::Fire)
        .method("Reload", &Gun::Reload);
}

} // namespace fpskit
