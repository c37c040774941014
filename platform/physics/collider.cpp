/*
 * Ties colliders to the physics world and leads from Bullet's objects back to them. Enabling adds
 * a collider to the current world's service; disabling goes through its own state, so it leaves
 * the world that holds it. colliderOf relies on the user indices and pointers set when shapes and
 * bodies were built.
 */
#include "physics/collider.h"

#include "engine/object/game_object.h"
#include "engine/world/world.h"
#include "physics/detail/bullet_bridge.h"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::onEnable() {
    if (World* w = World::current()) w->service<PhysicsWorld>().add(*this);
}

void Collider::onDisable() {
    if (state_) state_->world->owner.remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!state_) return nullptr;
    // Placement decides the body, so a waiting collider is placed before the answer is read.
    if (state_->pending) state_->world->owner.flush();
    return state_ ? state_->body : nullptr;
}

void Collider::reflect(ClassBuilder<Collider>& c) {
    c.field("isTrigger", &Collider::isTrigger);
    c.enumField("surface", &Collider::surface, {"Default", "Dirt", "Stone", "Metal", "Wood"});
    c.property<bool>("enabled", &Collider::enabled, &Collider::setEnabled);
}

Collider* colliderOf(const btCollisionObject* object, const btCollisionShape* shape, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == ColliderObject) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != BodyObject) return nullptr;
    if (shape && shape->getUserPointer()) return static_cast<Collider*>(shape->getUserPointer());
    const btCollisionShape* own = object->getCollisionShape();
    // A compound has no collider pointer of its own, so childIndex picks the child; out of range
    // gives null.
    if (own->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(own);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
    }
    return static_cast<Collider*>(own->getUserPointer());
}

} // namespace engine
