#pragma once
// How an enemy walks: along the navigation mesh's corners toward a goal, never off the mesh,
// finding the way again when the goal moves or an edge holds it up. Owned by the brain, which
// says where to and how fast; the mover moves the body and says where it heads next.

#include "engine/engine.h"

#include <vector>

namespace fpskit {

class EnemyMover {
public:
    // Moves `body` toward `goal` at `speed` for `dt` seconds, stopping `stopAt` metres short;
    // true on arrival (also at the end of a path that cannot get closer). Stands (false) while
    // there is no mesh.
    bool walk(engine::Transform& body, engine::Vector3 goal, float speed, float dt, float stopAt = 0.2f);
    // Forgets the path: the next walk finds the way afresh.
    void stop() { hasPath_ = false; }
    // The corner it heads for, while on a path.
    bool heading(engine::Vector3& corner) const;
    // Whether the last walk moved the body.
    bool moved() const { return moved_; }
    void resetMoved() { moved_ = false; }

private:
    std::vector<engine::Vector3> path_;
    size_t index_ = 0;
    engine::Vector3 destination_;
    float nextRepath_ = 0;
    bool hasPath_ = false;
    bool moved_ = false;
};

} // namespace fpskit
