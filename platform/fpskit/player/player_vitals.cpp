/*
 * Keeps the player's hit points, the dead flag and the health display in step. Damage, healing and
 * revival each reject amounts that are not positive and finite, change the state and then push the
 * result through writeReadout. Death is latched in dead_, which blocks further damage and healing
 * until Revive clears it.
 */
#include "fpskit/player/player_vitals.h"

#include <algorithm>
#include <cmath>

namespace fpskit {

engine::Hook<PlayerVitals&> PlayerVitals::onPlayerDied;

PlayerVitals* PlayerVitals::find() {
    engine::World* world = engine::World::current();
    return world ? world->findFirst<PlayerVitals>() : nullptr;
}

void PlayerVitals::start() {
    // The spawn: the readout starts from the player's hit points.
    writeReadout();
}

void PlayerVitals::TakeDamage(const Damage& damage) {
    if (dead_ || !(damage.amount > 0) || !std::isfinite(damage.amount)) return;
    // Caps the reported loss at what was left: a hit of 30 on 20 hit points reports 20.
    const float taken = std::min(damage.amount, hitPoints);
    hitPoints -= damage.amount;
    if (hitPoints <= 0) {
        hitPoints = 0;
        dead_ = true;
    }
    writeReadout();
    reportHit(damage, taken, dead_, true);
    // Runs last, when the readout and the hit report already show the death.
    if (dead_) onPlayerDied(*this);
}

void PlayerVitals::Heal(float amount) {
    if (dead_ || !(amount > 0) || !std::isfinite(amount)) return;
    hitPoints = std::min(hitPoints + amount, maxHitPoints);
    writeReadout();
}

// Sets the hit points rather than adding to them: Revive(30) at 80 leaves 30.
void PlayerVitals::Revive(float amount) {
    if (!(amount > 0) || !std::isfinite(amount)) return;
    hitPoints = std::min(amount, maxHitPoints);
    dead_ = false;
    writeReadout();
}

void PlayerVitals::writeReadout() {
    // The search is repeated on each write until a readout is found; without one the write is
    // skipped.
    if (!healthReadout)
        if (engine::World* world = engine::World::current())
            healthReadout = world->findFirst<HealthReadout>();
    if (healthReadout) healthReadout->hitPoints = hitPoints;
}

void PlayerVitals::reflect(engine::ClassBuilder<PlayerVitals>& c) {
    c.field("maxHitPoints", &PlayerVitals::maxHitPoints)
        .field("healthReadout", &PlayerVitals::healthReadout)
        .method("Heal", &PlayerVitals::Heal)
        .method("Revive", &PlayerVitals::Revive);
}

} // namespace fpskit
