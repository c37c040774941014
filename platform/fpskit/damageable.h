#pragma once
// Something a shot can hurt: the player's and the enemies' hit points. A gun's ray finds the
// first Damageable on the object it hit or on one of its parents. Every hit that takes hit
// points is posted to the world's combat events.

#include "engine/engine.h"
#include "fpskit/combat/damage.h"

namespace fpskit {

class Damageable : public engine::Behaviour {
    VH_COMPONENT(Damageable, engine::Behaviour)
public:
    float hitPoints = 100;

    // Takes the blow: amounts that are not positive and finite do nothing.
    virtual void TakeDamage(const Damage& damage) = 0;
    // A blow of `amount` from nowhere in particular (scripts, tests, the game's own hazards).
    void ApplyDamage(float amount);
    bool alive() const { return hitPoints > 0; }
    // The region of the body at a world point (a gun asks it where its ray struck).
    virtual BodyPart partAt(engine::Vector3 /*point*/) const { return BodyPart::Body; }

    // The Damageable on the object or its nearest ancestor that has one, or null.
    static Damageable* of(engine::GameObject* object);

    static void reflect(engine::ClassBuilder<Damageable>& c);

protected:
    // Posts the hit to the combat events: `taken` hit points, `killed` when it was the last.
    void reportHit(const Damage& damage, float taken, bool killed, bool toPlayer);
};

} // namespace fpskit
