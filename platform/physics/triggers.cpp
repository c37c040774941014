// Trigger contacts: found after each step, compared with the last step's, and delivered.
#include "engine/object/game_object.h"
#include "physics/detail/bullet_bridge.h"

#include <algorithm>

namespace engine {

namespace {
enum class Contact { Enter, Stay, Exit };

// Every collider overlapping one trigger object.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    std::vector<Collider*>& found;
    Overlaps(const btCollisionObject* s, std::vector<Collider*>& out) : self(s), found(out) {}

    // Replaces Bullet's own group and mask test, so everything but the trigger itself is examined;
    // updateTriggers sorts out the unwanted pairs.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_clientObject != self; }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet can report points that are still slightly apart. Exact touching, a distance of 0,
        // counts as contact.
        if (point.getDistance() > 0) return 0;
        const bool selfFirst = a->getCollisionObject() == self;
        const btCollisionObjectWrapper* other = selfFirst ? b : a;
        // A collider is added once per contact point and may appear several times; updateTriggers
        // removes the repeats.
        if (Collider* c = colliderOf(other->getCollisionObject(), other->getCollisionShape(),
                                     selfFirst ? indexB : indexA))
            found.push_back(c);
        return 0;
    }
};

// Calls the hook on the active and enabled behaviours of target's object, while both colliders
// stay in the world (a callback may disable either).
void deliver(const std::unordered_map<uint64_t, Collider*>& live, uint64_t targetId, uint64_t otherId,
             Contact kind, std::vector<Component*>& components) {
    auto find = [&](uint64_t id) -> Collider* {
        auto it = live.find(id);
        return it == live.end() ? nullptr : it->second;
    };
    Collider* target = find(targetId);
    Collider* other = find(otherId);
    if (!target || !other || target->gameObject()->destroyed()) return;
    components = target->gameObject()->components(); // a snapshot: a callback may add or remove
    for (Component* c : components) {
        if (c->destroyed() || !c->type().isBehaviour() || !c->isActiveAndEnabled()) continue;
        if (find(targetId) != target || find(otherId) != other) return;
        auto* b = static_cast<Behaviour*>(c);
        if (kind == Contact::Enter)
            b->onTriggerEnter(*other);
        else if (kind == Contact::Stay)
            b->onTriggerStay(*other);
        else
            b->onTriggerExit(*other);
    }
}
} // namespace

void PhysicsWorld::Impl::updateTriggers() {
    if (triggers.empty() && pairs.empty()) return;
    if (!triggers.empty()) world.updateAabbs(); // bodies have moved since Bullet last did

    TriggerScratch& scratch = triggerScratch;
    std::vector<TriggerPair>& now = scratch.now;
    std::vector<Collider*>& found = scratch.found;
    now.clear();
    for (ColliderState* t : triggers) {
        found.clear();
        Overlaps query(t->object.get(), found);
        world.contactTest(t->object.get(), query);
        for (Collider* other : found) {
            ColliderState* o = other->state();
            if (other == t->owner || !o || !o->placed) continue;
            if (!t->body && !o->body) continue; // two static colliders never meet
            if (t->body && t->body == o->body) continue;
            now.push_back({std::min(t->id, o->id), std::max(t->id, o->id)});
        }
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());

    std::vector<TriggerPair>&exits = scratch.exits, &enters = scratch.enters, &stays = scratch.stays;
    exits.clear();
    enters.clear();
    stays.clear();
    std::set_difference(pairs.begin(), pairs.end(), now.begin(), now.end(), std::back_inserter(exits));
    std::set_difference(now.begin(), now.end(), pairs.begin(), pairs.end(), std::back_inserter(enters));
    std::set_intersection(now.begin(), now.end(), pairs.begin(), pairs.end(), std::back_inserter(stays));
    pairs.swap(now); // the old list's buffer serves the next step

    auto both = [&](const std::vector<TriggerPair>& list, Contact kind) {
        for (const TriggerPair& p : list) {
            deliver(byId, p.a, p.b, kind, scratch.components);
            deliver(byId, p.b, p.a, kind, scratch.components);
        }
    };
    both(exits, Contact::Exit);
    both(enters, Contact::Enter);
    both(stays, Contact::Stay);
}

// Ends all contacts of a collider outside the usual step, when comparing pairs would come too late
// to name it.
void PhysicsWorld::Impl::exitAll(uint64_t leavingId, Collider& leaving) {
    std::vector<uint64_t> partners;
    // The pairs are removed before any hook is called, so the next updateTriggers does not report
    // the same exits again.
    std::erase_if(pairs, [&](const TriggerPair& p) {
        if (p.a != leavingId && p.b != leavingId) return false;
        partners.push_back(p.a == leavingId ? p.b : p.a);
        return true;
    });
    // The leaving collider is out of the world already; only its partners hear of it.
    for (uint64_t id : partners) {
        // An earlier partner's hook may have removed this one, so it is looked up at its turn.
        auto it = byId.find(id);
        if (it == byId.end()) continue;
        Collider* target = it->second;
        if (target->gameObject()->destroyed()) continue; // going too, with the rest of its hierarchy
        const std::vector<Component*> components = target->gameObject()->components();
        for (Component* c : components) {
            if (c->destroyed() || !c->type().isBehaviour() || !c->isActiveAndEnabled()) continue;
            // Leaves only this partner's loop; the remaining partners are still told.
            if (byId.find(id) == byId.end()) break;
            static_cast<Behaviour*>(c)->onTriggerExit(leaving);
        }
    }
}

} // namespace engine
