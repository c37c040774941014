/*
 * Finds hiding points and flanking spots against a threat, and keeps the table of which brains
 * hold points, fight or go round. The cover queries and claim() pass through link() first, which
 * rebuilds the points, their holders and the grid together when the mesh changes, so a point index
 * is good only until the next rebuild. findCover() narrows its choice from cheap tests to dear
 * ones: grid cells, straight distances, the kept or fresh ray of hides(), then a path search. For
 * a flank, mayFlank() gives leave, fronts() lists where the others stand, and findFlank() takes
 * that list.
 */
#include "fpskit/navigation/tactics.h"

#include "fpskit/navigation/navigation.h"
#include "physics/physics.h"

#include <algorithm>
#include <cmath>

namespace fpskit {

using engine::Vector3;

namespace {
constexpr float CoverCellSize = 8;       // metres: the grid the cover points are sorted into
constexpr float ThreatCell = 2;          // metres: threats this close share a hiding answer
constexpr float CoverChestHeight = 1.2f; // of a body standing on a cover point
constexpr float FacingCos = 0.5f;        // the threat within 60 degrees of the way into the cover
constexpr float EngagedFor = 2;          // seconds a sighting keeps a brain in the fight
constexpr int Candidates = 8;            // nearest points looked at closely per query
constexpr size_t MaxAnswers = 1 << 16;   // kept answers of hides(), a few megabytes at most

// Rounds down rather than toward zero, so cells stay equal in size across the origin: with size 8,
// -0.5 falls in cell -1 and 0.5 in cell 0, where a bare cast would put both in 0.
int cellOf(float v, float size) {
    return static_cast<int>(std::floor(v / size));
}
} // namespace

Tactics* Tactics::current() {
    engine::World* world = engine::World::current();
    return world ? &world->service<Tactics>() : nullptr;
}

const std::vector<CoverPoint>& Tactics::cover() {
    link();
    return cover_;
}

void Tactics::link() {
    Navigation* nav = Navigation::current();
    const NavMesh* mesh = nav ? nav->mesh() : nullptr;
    // The build count catches a mesh rebuilt at the same address. With no navigation at all, the
    // null mesh matches the starting state and nothing is done.
    if (mesh == linkedMesh_ && (!nav || nav->builds() == linkedBuild_)) return;
    linkedMesh_ = mesh;
    linkedBuild_ = nav ? nav->builds() : -1;
    cover_.clear();
    // Claims do not outlive a rebuild, since the old indices may now mean other points; a brain
    // must claim again.
    holder_.clear();
    grid_.clear();
    hidden_.clear();
    if (!mesh) return;
    engine::World::current()->forEach<CoverPoints>([&](CoverPoints& points) {
        for (const CoverPoint& p : points.points) {
            Vector3 onMesh;
            if (!mesh->nearest(p.position, onMesh, 1) ||
                Vector3::Distance(flat(onMesh), flat(p.position)) > 0.6f)
                continue;
            const Vector3 shield = flat(p.shield).normalized();
            // A normalized shield measures 1, so this drops the points whose shield has no
            // direction along the ground.
            if (shield.sqrMagnitude() < 0.5f) continue;
            CoverPoint linked = p;
            linked.position = onMesh;
            linked.shield = shield;
            // The index counts the points kept, not those in the scene, because skipped ones leave
            // no gap. cover_, holder_, the grid and hidden_ all use it.
            const int index = static_cast<int>(cover_.size());
            cover_.push_back(linked);
            grid_[cellKey(cellOf(onMesh.x, CoverCellSize), cellOf(onMesh.z, CoverCellSize))].push_back(index);
        }
    });
    holder_.assign(cover_.size(), nullptr);
}

// Packs the point and the threat's cell into one key. The narrow unsigned casts keep a negative
// cell inside its own bits: x = -1 is cell -1, stored as 65535, and cannot spill into the point's
// index.
bool Tactics::hides(int index, Vector3 threat) {
    link();
    if (index < 0 || index >= static_cast<int>(cover_.size())) return false;
    // The point, and the threat's cell across (16 bits each way) and up (8 bits, a metre each).
    const uint64_t key = static_cast<uint64_t>(index) << 40 |
                         static_cast<uint64_t>(static_cast<uint16_t>(cellOf(threat.x, ThreatCell))) << 24 |
                         static_cast<uint64_t>(static_cast<uint16_t>(cellOf(threat.z, ThreatCell))) << 8 |
                         static_cast<uint64_t>(static_cast<uint8_t>(cellOf(threat.y, 1)));
    // The first threat asked about in a cell settles the answer for later ones there, even if they
    // stand up to a cell's width away.
    if (auto it = hidden_.find(key); it != hidden_.end()) return it->second;
    const CoverPoint& p = cover_[static_cast<size_t>(index)];
    bool hidden = false;
    const Vector3 toThreat = flat(threat - p.position).normalized();
    // A threat off to the side is refused without a ray, and that answer is kept too. For low
    // cover the ray starts just under its top: a height of 1 gives 0.9, a height of 2 gives the
    // full 1.2.
    if (Vector3::Dot(toThreat, p.shield) >= FacingCos) {
        // From the chest toward the eye: something solid in between, well short of the eye.
        const Vector3 chest = p.position + Vector3{0, std::min(CoverChestHeight, p.height - 0.1f), 0};
        // Hits in the last half metre do not count as cover, as they may be the threat's own body.
        const float distance = Vector3::Distance(chest, threat);
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(chest, threat - chest, distance, engine::Layers::DefaultRaycastLayers,
                                     hit) &&
            hit.distance < distance - 0.5f) {
            // A body in the way passes on: the answer holds for now only.
            if (hit.rigidbody) return false;
            hidden = true;
        }
    }
    // Dropping every answer costs only fresh rays. It comes before the insert so that the new
    // answer stays.
    if (hidden_.size() >= MaxAnswers) hidden_.clear(); // a long level over a wide map
    hidden_.emplace(key, hidden);
    return hidden;
}

int Tactics::findCover(const CoverQuery& q) {
    link();
    Navigation* nav = Navigation::current();
    NavMesh* mesh = nav ? nav->mesh() : nullptr;
    if (!mesh || cover_.empty()) return -1;
    const float fromThreat = Vector3::Distance(flat(q.from), flat(q.threat));
    std::vector<std::pair<float, int>> near;
    // A path is never shorter than the straight line, so this square of cells misses no point
    // within maxPath. From x = 10 with maxPath 20 it spans -10 to 30, cells -2 to 3.
    const int x0 = cellOf(q.from.x - q.maxPath, CoverCellSize),
              x1 = cellOf(q.from.x + q.maxPath, CoverCellSize);
    const int z0 = cellOf(q.from.z - q.maxPath, CoverCellSize),
              z1 = cellOf(q.from.z + q.maxPath, CoverCellSize);
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            auto it = grid_.find(cellKey(x, z));
            if (it == grid_.end()) continue;
            for (int i : it->second) {
                const CoverPoint& p = cover_[static_cast<size_t>(i)];
                if (holder_[static_cast<size_t>(i)] && holder_[static_cast<size_t>(i)] != q.asker) continue;
                const float straight = Vector3::Distance(flat(q.from), flat(p.position));
                const float range = Vector3::Distance(flat(p.position), flat(q.threat));
                if (straight > q.maxPath || range < q.minRange || range > q.maxRange) continue;
                // A retreat must gain at least 2 metres: from 10 metres off, only points 12 or
                // more from the threat remain.
                if (q.awayFromThreat && range < fromThreat + 2) continue;
                // Orders by the same measure as the final score, with the straight line standing
                // in for the path. In a retreat, 8 metres away and 20 from the threat (-12) goes
                // before 4 away and 14 from it (-10).
                near.emplace_back(q.awayFromThreat ? straight - range : straight, i);
            }
        }
    std::sort(near.begin(), near.end());
    int best = -1;
    float bestScore = 1e30f;
    int looked = 0;
    for (const auto& [order, i] : near) {
        if (looked == Candidates) break;
        // Only points that hide count toward the limit, so rays may outnumber it but path searches
        // may not.
        if (!hides(i, q.threat)) continue;
        ++looked;
        const CoverPoint& p = cover_[static_cast<size_t>(i)];
        const float path = mesh->pathLength(q.from, p.position);
        // A negative length is taken as no path.
        if (path < 0 || path > q.maxPath) continue;
        const float range = Vector3::Distance(flat(p.position), flat(q.threat));
        const float score = q.awayFromThreat ? path - range : path;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

// The old point is released even when the index is out of range, so claiming -1 simply lets go.
// The new slot is set without asking who had it; findCover() is where points held by others are
// passed over.
void Tactics::claim(int index, const void* owner) {
    link();
    release(owner);
    if (index >= 0 && index < static_cast<int>(holder_.size())) holder_[static_cast<size_t>(index)] = owner;
}

void Tactics::release(const void* owner) {
    for (const void*& h : holder_)
        if (h == owner) h = nullptr;
}

// Null marks a free point, so the owner must not be null. The index refers to the table as last
// linked.
int Tactics::heldBy(const void* owner) const {
    for (size_t i = 0; i < holder_.size(); ++i)
        if (holder_[i] == owner) return static_cast<int>(i);
    return -1;
}

bool Tactics::findFlank(Vector3 from, Vector3 target, const std::vector<Vector3>& fronts, float distance,
                        float minTurn, Vector3& point) {
    Navigation* nav = Navigation::current();
    NavMesh* mesh = nav ? nav->mesh() : nullptr;
    if (!mesh) return false;
    // A larger cosine means a smaller angle: with minTurn 60 the limit is 0.5, and a way 30
    // degrees off a front, at 0.87, is too close.
    const float minCos = std::cos(minTurn * engine::Mathf::Deg2Rad);
    const Vector3 chest = target + Vector3{0, CoverChestHeight, 0};
    float best = 1e30f;
    for (int k = 0; k < 12; ++k) {
        // Tries twelve bearings, 30 degrees apart, starting along +z.
        const float bearing = static_cast<float>(k) * 30 * engine::Mathf::Deg2Rad;
        const Vector3 way{std::sin(bearing), 0, std::cos(bearing)};
        bool apart = true;
        for (const Vector3& f : fronts) {
            const Vector3 front = flat(f - target).normalized();
            if (Vector3::Dot(front, way) > minCos) apart = false;
        }
        if (!apart) continue;
        Vector3 onMesh;
        if (!mesh->nearest(target + way * distance, onMesh, 2)) continue;
        const float path = mesh->pathLength(from, onMesh);
        // Longer paths are dropped before the ray, so only a spot that would win pays for one.
        if (path < 0 || path >= best) continue;
        const Vector3 eye = onMesh + Vector3{0, 1.6f, 0};
        engine::RaycastHit hit;
        const float reach = Vector3::Distance(eye, chest);
        if (engine::Physics::Raycast(eye, chest - eye, reach, engine::Layers::DefaultRaycastLayers, hit) &&
            hit.distance < reach - 0.6f && !hit.rigidbody)
            continue; // a wall between it and the target
        best = path;
        point = onMesh;
    }
    // best keeps its huge starting value when no bearing passed, and point is then left as the
    // caller had it.
    return best < 1e29f;
}

// Refreshes place and time but leaves the flanking role alone. Old entries are not removed here;
// readers skip them by age and leave() erases them.
void Tactics::noteEngaged(const void* brain, Vector3 at) {
    const float now = engine::Time::time();
    for (Fighter& f : fighters_)
        if (f.brain == brain) {
            f.at = at;
            f.seen = now;
            return;
        }
    fighters_.push_back({brain, at, now, false});
}

// Those going round count apart from those engaged. With three engaged and one allowed the answer
// is yes; once one goes, two are engaged and one flanks, so the next is refused. A flanker's place
// does not lapse with time, so setFlanking(false) or leave() must free it.
bool Tactics::mayFlank(const void* brain, int allowed) {
    const float now = engine::Time::time();
    int engaged = 0, flanking = 0;
    for (const Fighter& f : fighters_) {
        if (f.flanking) {
            ++flanking;
            if (f.brain == brain) return false; // already going round
        } else if (now - f.seen <= EngagedFor) {
            ++engaged;
        }
    }
    return engaged >= 2 && flanking < allowed;
}

void Tactics::setFlanking(const void* brain, bool flanking) {
    for (Fighter& f : fighters_)
        if (f.brain == brain) {
            f.flanking = flanking;
            return;
        }
    if (flanking) fighters_.push_back({brain, {}, engine::Time::time(), true});
}

void Tactics::fronts(const void* brain, std::vector<Vector3>& out) const {
    const float now = engine::Time::time();
    out.clear();
    for (const Fighter& f : fighters_)
        if (f.brain != brain && !f.flanking && now - f.seen <= EngagedFor) out.push_back(f.at);
}

// Without this a stopped brain would keep its point, and its flanking role would go on using up a
// place.
void Tactics::leave(const void* brain) {
    release(brain);
    std::erase_if(fighters_, [brain](const Fighter& f) { return f.brain == brain; });
}

} // namespace fpskit
