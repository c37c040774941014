/*
 * Reads the current world's shot and hit events in each late update and adds those that concern
 * the player to running totals, keeping the details of the latest hit dealt and the latest taken.
 */
#include "fpskit/combat/combat_readout.h"

#include "fpskit/combat/combat_events.h"

#include <cmath>

namespace fpskit {

float CombatReadout::angleFrom(const engine::Transform& facing, engine::Vector3 point) {
    // The inverse rotation brings the offset into the facing's own axes, x to the right and z
    // ahead. A local offset of (3, 0, 3) then gives 45, and (0, 0, -2) gives 180.
    const engine::Vector3 local =
        engine::Quaternion::Inverse(facing.rotation()) * (point - facing.position());
    // A point straight above, below or on the position has no bearing, so it reads as 0, the same
    // as dead ahead.
    if (local.x * local.x + local.z * local.z < 1e-8f) return 0;
    return std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
}

void CombatReadout::lateUpdate() {
    const CombatEvents* events = CombatEvents::current();
    if (!events) return;
    const float now = engine::Time::time();
    for (const ShotEvent& shot : events->shots())
        if (shot.byPlayer) {
            ++shotsFired;
            if (shot.hitBody) ++shotsHit;
        }
    for (const HitEvent& hit : events->hits()) {
        if (hit.toPlayer) {
            ++hurtCount;
            damageTaken += hit.amount;
            lastHurtFrom = hit.from;
            lastHurtTime = now;
            // If the target object is gone, the angle keeps its earlier value although the
            // position and time have moved on.
            if (const engine::GameObject* player = hit.target.get())
                lastHurtAngle = angleFrom(player->transform(), hit.from);
            // A hit on the player stops here, so one that also carries byPlayer never counts as a
            // head hit or a kill.
            continue;
        }
        if (!hit.byPlayer) continue;
        if (hit.part == BodyPart::Head) ++headHits;
        if (hit.killed) ++kills;
        lastHitPart = hit.part;
        lastHitKilled = hit.killed;
        lastHitTime = now;
    }
}

void CombatReadout::reflect(engine::ClassBuilder<CombatReadout>& c) {
    c.field("shotsFired", &CombatReadout::shotsFired)
        .field("shotsHit", &CombatReadout::shotsHit)
        .field("kills", &CombatReadout::kills)
        .field("headHits", &CombatReadout::headHits)
        .field("hurtCount", &CombatReadout::hurtCount)
        .field("damageTaken", &CombatReadout::damageTaken)
        .field("lastHurtAngle", &CombatReadout::lastHurtAngle)
        .field("lastHurtFrom", &CombatReadout::lastHurtFrom)
        .enumField("lastHitPart", &CombatReadout::lastHitPart, {"Body", "Head", "Legs"})
        .field("lastHitKilled", &CombatReadout::lastHitKilled)
        .field("lastHitTime", &CombatReadout::lastHitTime)
        .field("lastHurtTime", &CombatReadout::lastHurtTime);
}

} // namespace fpskit
