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
    nextShotTime_ += std::max(fireInterval, 0.001f);
    --loaded;
    ++shotsFired;

    const engine::Transform& eye = holder_->eye();
    const engine::Vector3 from = eye.position();
    const engine::Vector3 direction = deviate(eye, zoomed_ ? zoomSpread : spread);
    engine::RaycastHit hit;
    const bool struck = engine::Physics::Raycast(from, direction, range, hitMask, hit);
    Damageable* target = struck ? Damageable::of(hit.gameObject) : nullptr;
    postShot(*this, holder_->gameObject(), from, direction, range, noiseRadius, true, struck ? &hit : nullptr,
             target != nullptr);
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

void Gun::Reload() {
    if (!canReload()) return;
    reloading = true;
    reloadDone_ = engine::Time::time() + reloadTime;
}

void Gun::cancelReload() {
    reloading = false;
}

void Gun::tick(bool trigger, bool zoomed) {
    zoomed_ = zoomed;
    if (reloading && engine::Time::time() + TimeTolerance >= reloadDone_) {
        const int moved = std::min(magazineSize - loaded, reserve);
        loaded += std::max(moved, 0);
        reserve -= std::max(moved, 0);
        reloading = false;
    }
    if (trigger && (automatic || !triggerWasDown_)) {
        if (loaded <= 0)
            Reload();
        else
            while (Fire() && automatic) {
            }
    }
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
        .field("shotsFired", &Gun::shotsFired)
        .field("reloading", &Gun::reloading)
        .method("Fire", &Gun::Fire)
        .method("Reload", &Gun::Reload);
}

} // namespace fpskit
