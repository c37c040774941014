/*
 * Keeps the list free of duplicates on joining and of empty references on leaving, and finds or
 * makes the object that holds it.
 */
#include "fpskit/enemies/enemy_roster.h"

#include "fpskit/enemies/enemy_vitals.h"

#include <algorithm>

namespace fpskit {

void EnemyRoster::join(EnemyVitals& enemy) {
    for (const auto& e : liveEnemies)
        if (e.get() == &enemy) return;
    liveEnemies.emplace_back(&enemy);
}

// Leaving twice, or without having joined, is harmless, as when a dead enemy is later disabled.
void EnemyRoster::leave(EnemyVitals& enemy) {
    std::erase_if(liveEnemies, [&](const engine::Ref<EnemyVitals>& e) { return !e || e.get() == &enemy; });
}

EnemyRoster* EnemyRoster::find(bool create) {
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    if (auto* roster = world->findFirst<EnemyRoster>()) return roster;
    // EnemyVitals leaves without asking for creation, so an enemy going away makes no new roster.
    if (!create) return nullptr;
    return world->createObject("EnemyRoster")->addComponent<EnemyRoster>();
}

void EnemyRoster::reflect(engine::ClassBuilder<EnemyRoster>& c) {
    c.field("liveEnemies", &EnemyRoster::liveEnemies);
    // How many, for scripts and tools; writing it changes nothing.
    c.property<int>("count", &EnemyRoster::count, [](EnemyRoster&, int) {});
}

} // namespace fpskit
