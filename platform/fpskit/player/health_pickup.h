#pragma once
// A health kit the kit itself can use: a trigger that heals the player's PlayerVitals by
// `amount` when the player enters it, then destroys its object. (A game may instead consume
// objects tagged "HeathKit" with a pickup of its own; the bot seeks them by tag either way.)

#include "engine/engine.h"

namespace fpskit {

class HealthPickup : public engine::Behaviour {
    VH_COMPONENT(HealthPickup, engine::Behaviour)
public:
    float amount = 25;

    static void reflect(engine::ClassBuilder<HealthPickup>& c);

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace fpskit
