#pragma once
// The world's tactical queries, beside its navigation mesh: where to take cover from a threat,
// where to go round to come at it from another side, and who of the enemies fighting does.
//
// Cover points come from the CoverPoints of the loaded scenes. They are linked to the mesh
// once per build (kept only where the mesh reaches them, moved onto it) and sorted into a grid,
// so a query looks only at the points near the asker; whether a point hides from a threat is a
// ray cast, kept per point and threat cell for the level. A point is held by one enemy at a
// time.

#include "engine/engine.h"
#include "fpskit/navigation/cover_points.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace fpskit {

class NavMesh;

struct CoverQuery {
    engine::Vector3 from;        // the asker's feet
    engine::Vector3 threat;      // the threat's eye
    float maxPath = 20;          // metres of path at most
    float minRange = 6;          // metres from the threat at least (not under its nose)
    float maxRange = 30;         // and at most (so it can still fight from there)
    bool awayFromThreat = false; // a retreat: only points farther from the threat than `from`
    const void* asker = nullptr; // may take a point it already holds
};

class Tactics : public engine::WorldSystem {
public:
    explicit Tactics(engine::World&) {}

    // The current world's (made on first use), or null without a world.
    static Tactics* current();

    // The linked cover points (empty until the mesh is built).
    const std::vector<CoverPoint>& cover();

    // The best free point for the query: hidden from the threat, reachable within maxPath,
    // nearest by path (a little farther is fine when it keeps farther from the threat); -1 when
    // none is.
    int findCover(const CoverQuery& q);
    // Whether point `index` hides a body standing on it from an eye at `threat` (its chest
    // behind something solid, the threat on the side its cover faces).
    bool hides(int index, engine::Vector3 threat);

    // Holding points: one enemy each. Claiming another releases the one held.
    void claim(int index, const void* owner);
    void release(const void* owner);
    int heldBy(const void* owner) const;

    // A place `distance` metres from the target, reachable from `from`, whose bearing from the
    // target is at least `minTurn` degrees off every bearing in `fronts` (where the others
    // fight from), with a clear line to the target; false when there is none.
    bool findFlank(engine::Vector3 from, engine::Vector3 target, const std::vector<engine::Vector3>& fronts,
                   float distance, float minTurn, engine::Vector3& point);

    // The fight's roles: each brain that sees the target says so each frame; one may go round
    // when at least two fight and fewer than `allowed` already do.
    void noteEngaged(const void* brain, engine::Vector3 at);
    bool mayFlank(const void* brain, int allowed);
    void setFlanking(const void* brain, bool flanking);
    // Where the others that fight stand (not `brain` nor those going round), into `out`.
    void fronts(const void* brain, std::vector<engine::Vector3>& out) const;

    // A brain that stops (dies, is disabled) leaves its point and its role.
    void leave(const void* brain);
    // Forgets the kept answers of hides() (benchmarks of a cold query; a level keeps them, up to
    // a bound, past which they start afresh).
    void forgetAnswers() { hidden_.clear(); }

private:
    void link();
    static int64_t cellKey(int x, int z) {
        return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(z);
    }

    struct Fighter {
        const void* brain;
        engine::Vector3 at;
        float seen; // game time it last saw the target
        bool flanking;
    };

    const NavMesh* linkedMesh_ = nullptr;
    int linkedBuild_ = -1;
    std::vector<CoverPoint> cover_;
    std::vector<const void*> holder_;
    std::unordered_map<int64_t, std::vector<int>> grid_;
    std::unordered_map<uint64_t, bool> hidden_; // (point, threat cell) -> hides
    std::vector<Fighter> fighters_;
};

} // namespace fpskit
