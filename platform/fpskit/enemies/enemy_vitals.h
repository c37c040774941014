#pragma once
// An enemy's hit points. The hit that takes them from above 0 to 0 or below pins them at 0,
// takes the enemy off the roster and runs onEnemyDied exactly once (the game counts its kills
// there); later hits do nothing. The body then falls over, stops blocking shots and sight, and
// is destroyed removeDelay seconds (game time) later.

#include "engine/core/hook.h"
#include "fpskit/damageable.h"

namespace fpskit {

class EnemyVitals : public Damageable {
    VH_COMPONENT(EnemyVitals, Damageable)
public:
    float removeDelay = 5; // seconds from death to removal
    float fallTime = 0.6f; // seconds the body takes to fall

    void ApplyDamage(float amount) override;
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
    void die();

    bool started_ = false;
    bool dead_ = false;
    float fallen_ = 0; // seconds since death
    engine::Quaternion standing_;
    engine::Vector3 fallAxis_;
};

} // namespace fpskit
