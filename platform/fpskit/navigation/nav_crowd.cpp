// The crowd on DetourCrowd: its agents, their requests and the once-a-frame move.
#include "fpskit/navigation/nav_crowd.h"

#include "fpskit/navigation/detail/nav_mesh_impl.h"
#include "physics/physics.h"

#include <DetourCrowd.h>

namespace fpskit {

using engine::Vector3;

namespace {
constexpr float GoalMoved = 0.5f;   // metres a goal moves before it is asked for again
constexpr float GroundReach = 0.6f; // metres above and below the mesh a foot looks for ground

// The mesh stands a cell above the ground it was built from (its heights are whole cells): the
// feet go down onto the ground itself, so eyes and heads are where the body shows them.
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

struct NavCrowd::Impl {
    const NavMesh::Impl* mesh = nullptr;
    dtCrowd* crowd = nullptr;
    struct Walker {
        engine::Ref<engine::Transform> body;
        Vector3 goal;
        float speed = 0;
        bool asked = false; // this frame
        bool moving = false;
    };
    std::vector<Walker> walkers;

    ~Impl() { dtFreeCrowd(crowd); }
    const dtCrowdAgent* agent(int i) const {
        return i >= 0 && i < static_cast<int>(walkers.size()) ? crowd->getAgent(i) : nullptr;
    }
};

NavCrowd::NavCrowd(const NavMesh& mesh, int generation, int maxAgents)
    : impl_(std::make_unique<Impl>()), generation_(generation) {
    impl_->mesh = &mesh.impl();
    impl_->crowd = dtAllocCrowd();
    impl_->crowd->init(maxAgents, 1.0f, impl_->mesh->mesh);
    impl_->walkers.resize(static_cast<size_t>(maxAgents));
    // A cheap avoidance: a few samples round the wanted velocity, enough for soldiers in a yard.
    dtObstacleAvoidanceParams avoid = *impl_->crowd->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    impl_->crowd->setObstacleAvoidanceParams(0, &avoid);
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::add(engine::Transform& body, const NavAgentShape& shape) {
    dtCrowdAgentParams p{};
    p.radius = shape.radius;
    p.height = shape.height;
    p.maxAcceleration = shape.maxAcceleration;
    p.maxSpeed = 3.5f;
    p.collisionQueryRange = shape.radius * 12;
    p.pathOptimizationRange = shape.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    float at[3];
    toDetour(at, body.position());
    const int agent = impl_->crowd->addAgent(at, &p);
    if (agent < 0) return -1;
    const dtCrowdAgent* a = impl_->crowd->getAgent(agent);
    if (!a->corridor.getFirstPoly()) { // placed off the mesh
        impl_->crowd->removeAgent(agent);
        return -1;
    }
    Impl::Walker& w = impl_->walkers[static_cast<size_t>(agent)];
    w = {};
    w.body = &body;
    return agent;
}

void NavCrowd::remove(int agent) {
    if (!has(agent)) return;
    impl_->crowd->removeAgent(agent);
    impl_->walkers[static_cast<size_t>(agent)] = {};
}

bool NavCrowd::has(int agent) const {
    const dtCrowdAgent* a = impl_->agent(agent);
    return a && a->active;
}

void NavCrowd::moveTo(int agent, Vector3 goal, float speed) {
    if (!has(agent)) return;
    Impl::Walker& w = impl_->walkers[static_cast<size_t>(agent)];
    w.asked = true;
    const dtCrowdAgent* a = impl_->crowd->getAgent(agent);
    if (speed != w.speed) {
        dtCrowdAgentParams p = a->params;
        p.maxSpeed = speed;
        impl_->crowd->updateAgentParameters(agent, &p);
        w.speed = speed;
    }
    if (w.moving && Vector3::Distance(goal, w.goal) < GoalMoved &&
        a->targetState != DT_CROWDAGENT_TARGET_FAILED && a->targetState != DT_CROWDAGENT_TARGET_NONE)
        return;
    float g[3], onMesh[3];
    toDetour(g, goal);
    const float extents[3] = {2, 4, 2};
    const dtPolyRef ref = impl_->mesh->nearest(g, extents, onMesh);
    if (!ref) return; // nowhere to go: it stands
    impl_->crowd->requestMoveTarget(agent, ref, onMesh);
    w.goal = goal;
    w.moving = true;
}

Vector3 NavCrowd::position(int agent) const {
    const dtCrowdAgent* a = impl_->agent(agent);
    return a ? fromDetour(a->npos) : Vector3{};
}

float NavCrowd::speed(int agent) const {
    const dtCrowdAgent* a = impl_->agent(agent);
    return a ? flat(fromDetour(a->vel)).magnitude() : 0.0f;
}

bool NavCrowd::nextCorner(int agent, Vector3& corner) const {
    const dtCrowdAgent* a = impl_->agent(agent);
    if (!a || a->ncorners == 0) return false;
    corner = fromDetour(a->cornerVerts);
    return true;
}

Vector3 NavCrowd::corridorEnd(int agent) const {
    const dtCrowdAgent* a = impl_->agent(agent);
    return a ? fromDetour(a->corridor.getTarget()) : Vector3{};
}

bool NavCrowd::partial(int agent) const {
    const dtCrowdAgent* a = impl_->agent(agent);
    return a && a->partial;
}

void NavCrowd::update(float dt) {
    if (!(dt > 0)) return;
    dtCrowd& crowd = *impl_->crowd;
    for (int i = 0; i < static_cast<int>(impl_->walkers.size()); ++i) {
        Impl::Walker& w = impl_->walkers[static_cast<size_t>(i)];
        if (!has(i)) continue;
        if (!w.body) { // its body is gone
            remove(i);
            continue;
        }
        // One not asked to move this frame stands where it is.
        if (!w.asked && w.moving) {
            crowd.resetMoveTarget(i);
            const float still[3] = {0, 0, 0};
            crowd.requestMoveVelocity(i, still);
            w.moving = false;
        }
        w.asked = false;
    }
    crowd.update(dt, nullptr);
    for (int i = 0; i < static_cast<int>(impl_->walkers.size()); ++i) {
        Impl::Walker& w = impl_->walkers[static_cast<size_t>(i)];
        if (!has(i) || !w.body) continue;
        Vector3 at = fromDetour(crowd.getAgent(i)->npos);
        const Vector3 was = w.body->position();
        if (Vector3::Distance(flat(at), flat(was)) < 1e-5f) continue;
        at.y = groundUnder(at);
        w.body->setPosition(at);
    }
}

} // namespace fpskit
