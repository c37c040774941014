#pragma once
// The player's side of the fight, counted from the world's combat events for the HUD, the
// runner and the campaign: shots fired and hit, kills, head hits, hits taken and from where.
// Put one beside the other readouts; it counts from its start.

#include "engine/engine.h"
#include "fpskit/combat/damage.h"

namespace fpskit {

class CombatReadout : public engine::Behaviour {
    VH_COMPONENT(CombatReadout, engine::Behaviour)
public:
    int shotsFired = 0;                    // by the player
    int shotsHit = 0;                      // of them, those that struck something that takes damage
    int kills = 0;                         // by the player's shots
    int headHits = 0;                      // player's hits on a head
    int hurtCount = 0;                     // hits the player took
    float damageTaken = 0;                 // hit points they took
    float lastHurtAngle = 0;               // where the last one came from, degrees clockwise from the
                                           // player's facing seen from above: 0 ahead, 90 right, 180 behind
    engine::Vector3 lastHurtFrom;          // and the shooter's position then
    BodyPart lastHitPart = BodyPart::Body; // the player's last hit
    bool lastHitKilled = false;
    float lastHitTime = -1;  // game time of the player's last hit, -1 before any
    float lastHurtTime = -1; // game time of the last hit taken

    // Degrees clockwise from `facing`'s forward to `point` seen from above, -180..180.
    static float angleFrom(const engine::Transform& facing, engine::Vector3 point);

    static void reflect(engine::ClassBuilder<CombatReadout>& c);

protected:
    void lateUpdate() override;
};

} // namespace fpskit
