#pragma once
// How an enemy walks: as one of the world's crowd on the navigation mesh (NavCrowd), which keeps
// its corridor toward the goal, steers it round corners and its fellows, never off the mesh,
// and moves it at the end of the frame. Owned by the brain, which says where to and how fast
// each frame it wants to move; a frame it does not, the body stands.

#include "engine/engine.h"

namespace fpskit {

class NavCrowd;

class EnemyMover {
public:
    EnemyMover() = default;
    ~EnemyMover() { leave(); }
    EnemyMover(const EnemyMover&) = delete;
    EnemyMover& operator=(const EnemyMover&) = delete;

    // Heads `body` for `goal` at `speed` this frame, to stop `stopAt` metres short; true on
    // arrival (also at the end of a corridor that cannot get closer). Stands (false) while there
    // is no mesh.
    bool walk(engine::Transform& body, engine::Vector3 goal, float speed, float stopAt = 0.2f);
    // Forgets the goal: the next walk asks the crowd afresh.
    void stop() { goal_ = {1e30f, 0, 0}; }
    // The corner it heads for, while on its way.
    bool heading(engine::Vector3& corner) const;
    // Whether it is on the move (the crowd moved it in the frame before), and how fast (m/s on
    // the ground).
    bool moved() const;
    float speed() const;
    // Leaves the crowd (the brain stops: it died or was disabled).
    void leave();

private:
    NavCrowd* crowd() const; // its crowd, while that is still the world's
    int agent_ = -1;
    int generation_ = 0; // of the crowd it joined
    engine::Vector3 goal_{1e30f, 0, 0};
};

} // namespace fpskit
