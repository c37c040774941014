/*
 * Finds the hit points that a struck object answers to by climbing from it through its parents,
 * nearest first.
 */
#include "fpskit/damageable.h"

namespace fpskit {

Damageable* Damageable::of(engine::GameObject* object) {
    for (; object; object = object->parent())
        if (auto* d = object->getComponent<Damageable>()) return d;
    return nullptr;
}

void Damageable::reflect(engine::ClassBuilder<Damageable>& c) {
    c.field("hitPoints", &Damageable::hitPoints).method("ApplyDamage", &Damageable::ApplyDamage);
}

} // namespace fpskit
