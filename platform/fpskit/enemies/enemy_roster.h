#pragma once
// The scene's register of living enemies. An enemy (its EnemyVitals) joins when it starts and
// leaves when it dies, is deactivated or is destroyed; a deactivated enemy that is still alive
// joins again when it comes back. Enemies find the roster by type; when a scene has none, the
// first enemy to start makes one.

#include "engine/engine.h"

#include <vector>

namespace fpskit {

class EnemyVitals;

class EnemyRoster : public engine::Behaviour {
    VH_COMPONENT(EnemyRoster, engine::Behaviour)
public:
    // Exactly the living enemies, in the order they joined.
    std::vector<engine::Ref<EnemyVitals>> liveEnemies;

    int count() const { return static_cast<int>(liveEnemies.size()); }
    void join(EnemyVitals& enemy);
    void leave(EnemyVitals& enemy);

    // The first active roster of the current world, made when there is none and `create`.
    static EnemyRoster* find(bool create = false);

    static void reflect(engine::ClassBuilder<EnemyRoster>& c);
};

} // namespace fpskit
