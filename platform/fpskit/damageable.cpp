/*
 * Finds what a blow lands on by climbing the object tree, and turns a blow that was taken into a
 * hit event for the world.
 */
#include "fpskit/damageable.h"

#include "fpskit/combat/combat_events.h"

namespace fpskit {

Damageable* Damageable::of(engine::GameObject* object) {
    // The loop tests the object first, so passing null simply returns null.
    for (; object; object = object->parent())
        if (auto* d = object->getComponent<Damageable>()) return d;
    return nullptr;
}

void Damageable::ApplyDamage(float amount) {
    // Source and weapon stay null and byPlayer stays false, so the blow is credited to nobody.
    Damage damage;
    damage.amount = amount;
    damage.point = transform().position();
    TakeDamage(damage);
}

void Damageable::reportHit(const Damage& damage, float taken, bool killed, bool toPlayer) {
    CombatEvents* events = CombatEvents::current();
    if (!events) return;
    HitEvent hit;
    hit.source = damage.source;
    hit.target = gameObject();
    hit.weapon = damage.weapon;
    // Without a source the origin falls back to the point struck, which makes `from` equal
    // `point`.
    hit.from = damage.source ? damage.source->transform().position() : damage.point;
    hit.point = damage.point;
    hit.direction = damage.direction;
    hit.amount = taken;
    hit.part = damage.part;
    hit.killed = killed;
    hit.byPlayer = damage.byPlayer;
    hit.toPlayer = toPlayer;
    events->post(hit);
}

void Damageable::reflect(engine::ClassBuilder<Damageable>& c) {
    c.field("hitPoints", &Damageable::hitPoints).method("ApplyDamage", &Damageable::ApplyDamage);
}

} // namespace fpskit
