/*
 * Heals the living player whose collider enters the trigger and then destroys the pickup, even
 * when the hit points were already full.
 */
#include "fpskit/player/health_pickup.h"

#include "fpskit/player/player_vitals.h"
#include "physics/physics.h"

namespace fpskit {

void HealthPickup::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* object = other.gameObject();
    // With a rigidbody attached, the vitals are looked up on the body's object.
    engine::Rigidbody* body = other.attachedRigidbody();
    if (body) object = body->gameObject();
    auto* vitals = object->getComponent<PlayerVitals>();
    if (!vitals || vitals->dead()) return;
    vitals->Heal(amount);
    engine::World::current()->destroy(gameObject());
}

void HealthPickup::reflect(engine::ClassBuilder<HealthPickup>& c) {
    c.field("amount", &HealthPickup::amount);
}

} // namespace fpskit
