#include "fpskit/enemies/enemy_mover.h"

#include "fpskit/navigation/navigation.h"
#include "physics/physics.h"

namespace fpskit {

using engine::Vector3;

namespace {
constexpr float ArrivalDistance = 0.3f; // metres from a goal
constexpr float CornerReached = 0.02f;  // metres from a path corner
constexpr float Repath = 0.5f;          // seconds between path updates toward a goal
constexpr float GroundReach = 0.6f;     // metres above and below the mesh a foot looks for ground

// The mesh stands a cell above the ground it was built from (its heights are whole cells):
// the feet go down onto the ground itself, so eyes and heads are where the body shows them.
float groundUnder(Vector3 onMesh) {
    engine::RaycastHit hit;
    const Vector3 from = onMesh + Vector3{0, GroundReach, 0};
    // The ray starts inside the walker's own capsule, which it therefore does not meet.
    if (engine::Physics::Raycast(from, Vector3::down(), GroundReach * 2, engine::Layers::DefaultRaycastLayers,
                                 hit) &&
        !hit.rigidbody)
        return hit.point.y;
    return onMesh.y;
}
} // namespace

bool EnemyMover::heading(Vector3& corner) const {
    if (!hasPath_ || index_ >= path_.size()) return false;
    corner = path_[index_];
    return true;
}

bool EnemyMover::walk(engine::Transform& body, Vector3 goal, float speed, float dt, float stopAt) {
    const Vector3 at = body.position();
    moved_ = false;
    if (Vector3::Distance(flat(at), flat(goal)) <= std::max(stopAt, ArrivalDistance)) return true;
    Navigation* nav = Navigation::current();
    NavMesh* mesh = nav ? nav->mesh() : nullptr;
    if (!mesh) return false; // stands until the mesh is ready
    const float now = engine::Time::time();
    if (!hasPath_ || Vector3::Distance(goal, destination_) > 1 || now >= nextRepath_) {
        mesh->findPath(at, goal, path_);
        destination_ = goal;
        index_ = 1;
        hasPath_ = true;
        nextRepath_ = now + Repath * engine::Random::Range(0.8f, 1.2f);
    }
    // Follows the corners exactly (a corner cut short can leave the mesh's edge in the way),
    // going on to the next one with what is left of the frame's step.
    float budget = speed * dt;
    Vector3 here = at;
    while (budget > 1e-5f && index_ < path_.size()) {
        const bool last = index_ + 1 == path_.size();
        const Vector3 corner = path_[index_];
        float left = Vector3::Distance(flat(here), flat(corner));
        if (last) left -= stopAt;
        if (left <= CornerReached) {
            if (last) break;
            ++index_;
            continue;
        }
        const float along = std::min(budget, left);
        const Vector3 next = mesh->moveAlongSurface(here, here + flat(corner - here).normalized() * along);
        const float moved = Vector3::Distance(flat(next), flat(here));
        here = next;
        budget -= along;
        if (moved < along * 0.5f) {
            hasPath_ = false; // held up by an edge: find the way again next frame
            break;
        }
    }
    moved_ = Vector3::Distance(here, at) > 1e-4f;
    if (moved_) here.y = groundUnder(here);
    body.setPosition(here);
    // The end of a path that cannot reach the goal counts as arriving: there is no closer place.
    return index_ >= path_.size() ||
           (index_ + 1 == path_.size() &&
            Vector3::Distance(flat(here), flat(path_.back())) <= stopAt + CornerReached);
}

} // namespace fpskit
