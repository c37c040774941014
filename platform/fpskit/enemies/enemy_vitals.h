#pragma once
// An enemy's hit points. The hit that takes them from above 0 to 0 or below pins them at 0,
// takes the enemy off the roster and runs onEnemyDied exactly once (the game counts its kills
// there); later hits do nothing. The body then falls over, stops blocking shots and sight, and
// stays where it fell for removeDelay seconds (game time; the maps keep bodies for the level).
//
// A hit counts by where it struck: above headHeight (metres over the object's origin, scaled
// with it) it is a head hit and takes headFactor times the damage; below legsHeight a leg hit
// takes legsFactor times.

#include "engine/core/hook.h"
#include "fpskit/damageable.h"

namespace fpskit {

class EnemyVitals : public Damageable {
    VH_COMPONENT(EnemyVitals, Damageable)
public:
    float removeDelay = 5; // seconds from death to removal; 0 or less keeps the body
    float fallTime = 0.6f; // seconds the body takes to fall
    float headHeight = 1.5f;
    float legsHeight = 0.8f;
    float headFactor = 2;
    float legsFactor = 0.8f;

    void TakeDamage(const Damage& damage) override;
    BodyPart partAt(engine::Vector3 point) const override;
    bool dead() const { return dead_; }

    // Runs once per enemy death, with the enemy that died.
    static engine::Hook<EnemyVitals&> onEnemyDied;

    static void reflect(engine::ClassBuilder<EnemyVitals>& c);

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void die(engine::Vector3 direction);

    bool started_ = false;
    bool dead_ = false;
    float fallen_ = 0; // seconds since death
    engine::Quaternion standing_;
    engine::Vector3 fallAxis_;
};

} // namespace fpskit
