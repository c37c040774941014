#pragma once
// Something a shot can hurt: the player's and the enemies' hit points. A gun's ray finds the
// first Damageable on the object it hit or on one of its parents.

#include "engine/engine.h"

namespace fpskit {

class Damageable : public engine::Behaviour {
    VH_COMPONENT(Damageable, engine::Behaviour)
public:
    float hitPoints = 100;

    virtual void ApplyDamage(float amount) = 0;
    bool alive() const { return hitPoints > 0; }

    // The Damageable on the object or its nearest ancestor that has one, or null.
    static Damageable* of(engine::GameObject* object);

    static void reflect(engine::ClassBuilder<Damageable>& c);
};

} // namespace fpskit
