#pragma once
// The player's hit points. The kit writes them into the HealthReadout (found by type when not
// set) when the player spawns, is hurt and is healed by the kit; it never reads the readout
// back, so a raise made there by the game lasts until the next write.
//
// At 0 the player is dead: the motor, the weapons and the bot stop, and onPlayerDied runs once.

#include "engine/core/hook.h"
#include "fpskit/damageable.h"
#include "fpskit/player/readouts.h"

namespace fpskit {

class PlayerVitals : public Damageable {
    VH_COMPONENT(PlayerVitals, Damageable)
public:
    float maxHitPoints = 100;
    engine::Ref<HealthReadout> healthReadout;

    // Lowers the hit points (negative and non-finite amounts do nothing); at 0 or below they
    // are pinned at 0 and the player dies. Hits after death do nothing.
    void TakeDamage(const Damage& damage) override;
    // Raises the hit points, at most to maxHitPoints; does nothing once dead.
    void Heal(float amount);
    // Brings the player back, dead or alive, with `amount` hit points (at most maxHitPoints;
    // amounts that are not positive and finite do nothing). The hooks do not run.
    void Revive(float amount);
    bool dead() const { return dead_; }

    // The player of the current world's scenes (the first active PlayerVitals), or null.
    static PlayerVitals* find();

    // Runs once when the player dies.
    static engine::Hook<PlayerVitals&> onPlayerDied;

    static void reflect(engine::ClassBuilder<PlayerVitals>& c);

protected:
    void start() override;

private:
    void writeReadout();

    bool dead_ = false;
};

} // namespace fpskit
