/*
 * Registers colliders and bodies and drives the physics step around Bullet. Adding or removing
 * components mostly edits lists and raises pending flags; flush later places colliders, then
 * rebuilds bodies or updates their mass. A fixed step syncs hand-made changes, sets velocities,
 * simulates, pulls poses back and ends with trigger events. Removal leaves null entries in the
 * lists, so compact has to run before a loop that dereferences them.
 */
#include "physics/physics_world.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "physics/detail/bullet_bridge.h"

#include <algorithm>

namespace engine {

Pose Pose::of(const Transform& t) {
    return {t.position(), t.rotation()};
}

uint64_t poseStamp(const Transform& from, const Transform* stop) {
    uint64_t h = 1469598103934665603ull;
    for (const Transform* t = &from; t && t != stop; t = t->parent()) {
        h = (h ^ t->version()) * 1099511628211ull;
        // Mixing in the address as well as the version means that a swap to another parent with an
        // equal version still changes the stamp.
        h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
    }
    return h;
}

PhysicsWorld::Impl::Impl(PhysicsWorld& o)
    : owner(o), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    // Gravity and drag are applied to the velocities before each step (body_step.cpp).
    world.setGravity(btVector3(0, 0, 0));
    // Static objects are updated by hand when they move; only bodies are refreshed every step.
    world.setForceUpdateAllAabbs(false);
    prefilter.install(dispatcher, config);
    boxHeightField.install(dispatcher, config);
}

PhysicsWorld::Impl::~Impl() = default;

// Closing the gaps keeps enable order, then renumbers slots: in {A, null, C}, C moves from slot 2
// to 1. Removal indexes by slot, so a stale one would clear another component's entry.
void PhysicsWorld::Impl::compact() {
    if (holes == 0) return;
    std::erase(colliders, nullptr);
    std::erase(bodies, nullptr);
    for (size_t i = 0; i < colliders.size(); ++i) colliders[i]->state()->slot = i;
    for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->state()->slot = i;
    holes = 0;
}

PhysicsWorld::PhysicsWorld(World&) : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::current() {
    World* world = World::current();
    return world ? world->findService<PhysicsWorld>() : nullptr;
}

// ---------------------------------------------------------------- components come and go

void PhysicsWorld::add(Collider& collider) {
    auto state = std::make_unique<ColliderState>();
    state->world = impl_.get();
    state->owner = &collider;
    state->id = impl_->nextId++;
    state->slot = impl_->colliders.size();
    impl_->byId[state->id] = &collider;
    collider.stateSlot() = std::move(state);
    impl_->colliders.push_back(&collider);
    impl_->pending = true;
}

void PhysicsWorld::remove(Collider& collider) {
    ColliderState* state = collider.state();
    if (!state) return;
    // Copied out because the state is destroyed before exitAll needs the id; by then the collider
    // is also out of the list and the id map.
    const uint64_t id = state->id;
    impl_->unplaceCollider(*state);
    impl_->byId.erase(id);
    impl_->colliders[state->slot] = nullptr;
    ++impl_->holes;
    collider.stateSlot().reset();
    impl_->exitAll(id, collider);
}

void PhysicsWorld::add(Rigidbody& body) {
    auto state = std::make_unique<BodyState>();
    state->world = impl_.get();
    state->owner = &body;
    state->slot = impl_->bodies.size();
    body.stateSlot() = std::move(state);
    impl_->bodies.push_back(&body);
    // Colliders on the object and below may belong to this body now.
    for (Collider* c : body.gameObject()->getComponentsInChildren<Collider>())
        if (c->state()) c->state()->pending = true;
    impl_->pending = true;
}

void PhysicsWorld::remove(Rigidbody& body) {
    BodyState* state = body.state();
    if (!state) return;
    if (state->rigid)
        body.storeVelocities(fromBt(state->rigid->getLinearVelocity()),
                             fromBt(state->rigid->getAngularVelocity()));
    impl_->removeBodyFromWorld(*state);
    // Its colliders look for a body again at the next flush; the compound goes with this one.
    for (ColliderState* c : state->solids) {
        c->body = nullptr;
        c->placed = false;
        c->pending = true;
    }
    // Walks a copy, so the loop stays valid should unplacing a trigger edit the body's own list.
    const std::vector<ColliderState*> triggers = state->triggers;
    for (ColliderState* c : triggers) {
        impl_->unplaceCollider(*c);
        c->pending = true;
    }
    impl_->bodies[state->slot] = nullptr;
    ++impl_->holes;
    body.stateSlot().reset();
    impl_->pending = true;
}

void PhysicsWorld::flush() {
    Impl& w = *impl_;
    if (!w.pending) return;
    w.compact();
    for (Collider* c : w.colliders)
        if (c->state()->pending) w.placeCollider(*c->state());
    for (Rigidbody* b : w.bodies) {
        BodyState& s = *b->state();
        // A full rebuild covers the mass properties too, so a body with both flags set takes only
        // this branch.
        if (s.dirty)
            w.rebuildBody(s);
        else if (s.massDirty)
            w.updateMass(s);
    }
    w.pending = false;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::syncTransforms() {
    Impl& w = *impl_;
    w.compact();
    for (Collider* c : w.colliders) {
        c->refreshIfChanged();
        w.syncCollider(*c->state());
    }
    for (Rigidbody* b : w.bodies) w.syncBody(*b->state());
    // Runs after both sync passes, which may leave work pending, and before pushPose, so poses go
    // to bodies already rebuilt.
    flush();
    for (Rigidbody* b : w.bodies) w.pushPose(*b->state());
}

void PhysicsWorld::fixedStep(float step) {
    Impl& w = *impl_;
    syncTransforms();
    for (Rigidbody* b : w.bodies) w.pushVelocity(*b->state(), step);
    // Zero sub-steps makes Bullet advance once by exactly the given step, say 0.02 s, instead of
    // accumulating time into fixed slices.
    w.world.stepSimulation(step, 0, step);
    for (Rigidbody* b : w.bodies) w.pullBody(*b->state());
    for (Rigidbody* b : w.bodies)
        for (ColliderState* t : b->state()->triggers) w.followBody(*t);
    ++steps_;
    // Comes last, since behaviours called from here may add or remove components, which would
    // disturb the loops above; stepCount already includes this step.
    w.updateTriggers();
}

} // namespace engine
