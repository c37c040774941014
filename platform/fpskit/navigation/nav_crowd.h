#pragma once
// The walkers of one navigation mesh, as one crowd (DetourCrowd): each keeps a corridor of
// polygons toward its goal, steers along it, keeps apart from the others, and is moved once a
// frame for all of them (Navigation's end of frame), its body set where it stands. A walker
// that was not asked to move in a frame stands.
//
// Agents are numbered by the crowd; a new mesh makes a new crowd (its generation grows) and the
// walkers join it again when they next move.

#include "engine/engine.h"

#include <memory>
#include <vector>

namespace fpskit {

class NavMesh;

struct NavAgentShape {
    float radius = 0.3f;
    float height = 1.8f;
    float maxAcceleration = 14; // m/s²
};

class NavCrowd {
public:
    NavCrowd(const NavMesh& mesh, int generation, int maxAgents = 128);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    int generation() const { return generation_; }

    // A walker for `body`, standing where it is; -1 when the crowd is full or the body is off
    // the mesh.
    int add(engine::Transform& body, const NavAgentShape& shape = {});
    void remove(int agent);
    bool has(int agent) const;

    // Asks the walker to head for `goal` at `speed` this frame (the request stands while the goal
    // moves less than half a metre).
    void moveTo(int agent, engine::Vector3 goal, float speed);
    // Where it stands, how fast it goes, and the corner it heads for (false when none).
    engine::Vector3 position(int agent) const;
    float speed(int agent) const;
    bool nextCorner(int agent, engine::Vector3& corner) const;
    // The end of the corridor it follows: the goal, or the reachable place nearest to it.
    engine::Vector3 corridorEnd(int agent) const;
    // Its goal cannot be reached: the corridor ends short of it.
    bool partial(int agent) const;

    // Moves every walker by `dt` seconds and sets its body where it stands; the walkers not
    // asked to move this frame stand.
    void update(float dt);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    int generation_ = 0;
};

} // namespace fpskit
