#include "fpskit/enemies/enemy_mover.h"

#include "fpskit/navigation/nav_crowd.h"
#include "fpskit/navigation/navigation.h"

namespace fpskit {

using engine::Vector3;

namespace {
constexpr float ArrivalDistance = 0.3f; // metres from a goal
constexpr float Moving = 0.1f;          // m/s: slower is standing
} // namespace

NavCrowd* EnemyMover::crowd() const {
    Navigation* nav = Navigation::current();
    NavCrowd* c = nav ? nav->crowd() : nullptr;
    return c && c->generation() == generation_ ? c : nullptr;
}

void EnemyMover::leave() {
    if (NavCrowd* c = crowd(); c && agent_ >= 0) c->remove(agent_);
    agent_ = -1;
}

bool EnemyMover::heading(Vector3& corner) const {
    const NavCrowd* c = crowd();
    return c && agent_ >= 0 && c->nextCorner(agent_, corner);
}

bool EnemyMover::moved() const {
    return speed() > Moving;
}

float EnemyMover::speed() const {
    const NavCrowd* c = crowd();
    return c && agent_ >= 0 ? c->speed(agent_) : 0.0f;
}

bool EnemyMover::walk(engine::Transform& body, Vector3 goal, float speed, float stopAt) {
    const Vector3 at = body.position();
    const float reach = std::max(stopAt, ArrivalDistance);
    if (Vector3::Distance(flat(at), flat(goal)) <= reach) return true;
    Navigation* nav = Navigation::current();
    NavCrowd* c = nav ? nav->crowd() : nullptr;
    if (!c) return false; // stands until the mesh is ready
    if (c->generation() != generation_ || !c->has(agent_)) {
        agent_ = c->add(body);
        generation_ = c->generation();
        goal_ = {1e30f, 0, 0};
        if (agent_ < 0) return false;
    }
    c->moveTo(agent_, goal, speed);
    goal_ = goal;
    // The end of a corridor that cannot reach the goal counts as arriving: there is no closer
    // place, once it stands there.
    const Vector3 end = c->corridorEnd(agent_);
    return c->partial(agent_) && Vector3::Distance(flat(at), flat(end)) <= reach && c->speed(agent_) < Moving;
}

} // namespace fpskit
