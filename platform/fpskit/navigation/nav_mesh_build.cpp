// Building a tiled navigation mesh with Recast, tiles in parallel, into a Detour mesh.
#include "engine/core/portable/background.h"
#include "fpskit/navigation/detail/nav_mesh_impl.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <thread>

namespace fpskit {

namespace {

// Recast allocates these objects with its own rcAlloc functions, so plain delete must not release
// them: each deleter calls the matching rcFree. Held in unique_ptr, a tile's intermediate stages
// are released on whichever return buildTile takes.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Three outcomes are told apart: `failed` set, null `data` without `failed` for a tile with
// nothing to walk on, and `data` of `size` bytes for a tile to add.
struct TileData {
    unsigned char* data = nullptr; // owned until handed to the mesh (dtFree)
    int size = 0;
    bool failed = false;
};

// Filled in by build before the first helper thread starts and only read by the tile builders, so
// it needs no lock. `geometry` is borrowed from build's caller.
struct Plan {
    const NavGeometry* geometry = nullptr;
    rcConfig base{};
    float origin[3]{};
    float top = 0;
    float tileWorld = 0;
    int columns = 0, rows = 0;
    std::vector<std::vector<int>> tileTriangles; // vertex indices, three per triangle, per tile
};

// The fewest bits that can number `tiles` tiles: 1 tile gives 0, 5 tiles give 3 (8 slots).
int tileBitsFor(int tiles) {
    int bits = 0;
    while ((1 << bits) < tiles) ++bits;
    return bits;
}

// Takes one tile through the Recast stages in order: voxels, compact field, regions, contours,
// polygons, then Detour's binary tile. It writes only its own result, so several threads can run
// it on one plan.
TileData buildTile(const Plan& plan, int tx, int ty, const NavSettings& s) {
    TileData out;
    const std::vector<int>& tris = plan.tileTriangles[static_cast<size_t>(ty * plan.columns + tx)];
    if (tris.empty()) return out;
    rcConfig cfg = plan.base;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The tile's square grown by the border on each side. By default a tile is 168 * 0.3 = 50.4 m
    // and the border 4 cells, 1.2 m, so tile 0 spans -1.2 to 51.6 m from the origin: 52.8 m, the
    // 176 cells of cfg.width.
    cfg.bmin[0] = plan.origin[0] + static_cast<float>(tx) * plan.tileWorld - border;
    cfg.bmin[1] = plan.origin[1];
    cfg.bmin[2] = plan.origin[2] + static_cast<float>(ty) * plan.tileWorld - border;
    cfg.bmax[0] = plan.origin[0] + static_cast<float>(tx + 1) * plan.tileWorld + border;
    cfg.bmax[1] = plan.top;
    cfg.bmax[2] = plan.origin[2] + static_cast<float>(ty + 1) * plan.tileWorld + border;

    rcContext ctx(false);
    auto failed = [&out] {
        out.failed = true;
        return out;
    };
    const std::vector<float>& verts = plan.geometry->vertices;
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(tris.size() / 3);

    std::unique_ptr<rcHeightfield, HeightfieldFree> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return failed();
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *hf,
                              cfg.walkableClimb))
        return failed();
    // Both filters work on the solid spans, so they run before the compact field is made from
    // them. The first keeps low obstacles within the climb walkable; the second clears spans with
    // less headroom than the agent needs.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        return failed();
    // The later stages read only the compact field; freeing the spans now lowers a peak that each
    // working thread adds to.
    hf.reset();
    // Erosion takes the agent's radius off the walkable edges, so queries can treat the agent as a
    // point. Monotone regions need no distance field, which is why none is built first.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) ||
        !rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return failed();
    std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return failed();
    if (contours->nconts == 0) return out; // nothing walkable here
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!pmesh || !dmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return failed();
    if (pmesh->npolys == 0) return out;
    for (int i = 0; i < pmesh->npolys; ++i) {
        // The query filter passes only polygons sharing a bit with its include flags, so without
        // NavWalkFlag set here no query would find the ground.
        const bool walkable = pmesh->areas[i] == RC_WALKABLE_AREA;
        pmesh->areas[i] = walkable ? NavGroundArea : 0;
        pmesh->flags[i] = walkable ? NavWalkFlag : 0;
    }

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // These three are in world units, while the rcConfig holds the same limits in cells.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tx;
    p.tileY = ty;
    p.tileLayer = 0;
    // Recast has already taken the border off the polygon mesh's bounds, so the tile meets its
    // neighbours on the grid line; cfg.bmin and cfg.bmax still include it.
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) return failed();
    return out;
}

// The false is for comma expressions such as those in build, which drop it and return nullptr.
// With a null `error` the reason is lost, but the failure still shows.
bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// The most tiles a build makes: a map of about 3.2 km square at the default cell size, built in
// seconds, and within Detour's tile bits.
constexpr int MaxTiles = 1 << 12;
// The most cells the triangles may cover, each counted over its bounds: what bounds the time
// Recast rasterizes and the spans it allocates. About twice the area of the most tiles.
constexpr double MaxCoveredCells = 1 << 28;

// The cap keeps llround within long long, since finite float coordinates can lie more than 1e38
// apart.
std::string metres(double m) {
    return std::to_string(static_cast<long long>(std::llround(std::min(m, 1e15)))) + " m";
}

} // namespace

// Either allocation may give null; build tests both before using them.
NavMesh::Impl::Impl() : mesh(dtAllocNavMesh()), query(dtAllocNavMeshQuery()) {
    filter.setIncludeFlags(NavWalkFlag);
    filter.setExcludeFlags(0);
}

NavMesh::Impl::~Impl() {
    // The query keeps a pointer to the mesh, so it goes first.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is a complete type, as unique_ptr needs to delete it.
NavMesh::~NavMesh() = default;

// Checks the input, sizes the tile grid, gives each tile its triangles, builds the tiles on
// several threads, then adds them to one Detour mesh on the calling thread. The tile and cell
// limits are tested before the lists they bound are allocated.
std::shared_ptr<NavMesh> NavMesh::build(const NavGeometry& geometry, const NavSettings& s,
                                        std::string* error) {
    // Tested before empty(): if the only collider was left out for its size, "no static colliders"
    // would be the wrong reason.
    if (geometry.overflowed)
        return fail(error, "the static colliders make more than " +
                               std::to_string(NavGeometry::MaxTriangles) +
                               " triangles, more than a build takes"),
               nullptr;
    if (geometry.empty()) return fail(error, "no static colliders to walk on"), nullptr;
    // NaN would slip through the comparisons below, and converting a non-finite value to int is
    // undefined.
    for (float c : geometry.vertices)
        if (!std::isfinite(c)) return fail(error, "a static collider is not at a finite place"), nullptr;
    // Written as !(x > 0) so that NaN is refused along with zero and negatives.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || s.agentRadius < 0 ||
        s.agentMaxClimb < 0 || s.tileSize < 16)
        return fail(error,
                    "bad settings: cell sizes and agent height must be positive, tiles at least 16 cells"),
               nullptr;

    Plan plan;
    plan.geometry = &geometry;
    rcConfig& cfg = plan.base;
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxels never promise more room or
    // reach than the agent has. The defaults give 9 cells of height, 2 of climb and 1 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12 / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // The border must exceed the erosion radius, or the cut at the edge of the voxel field would
    // eat into the tile itself.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;

    plan.origin[0] = geometry.low.x;
    // The slack below, and that above in plan.top, keeps the lowest and highest surfaces off the
    // field's vertical limits.
    plan.origin[1] = geometry.low.y - 1;
    plan.origin[2] = geometry.low.z;
    plan.top = geometry.high.y + s.agentHeight + 1;
    plan.tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
    // Counted in doubles: the extent of a stray collider would overflow an int.
    const double width = static_cast<double>(geometry.high.x) - geometry.low.x;
    const double length = static_cast<double>(geometry.high.z) - geometry.low.z;
    // A 100 m width gives ceil(100 / 50.4) = 2 columns. Geometry with no width would give 0, hence
    // the minimum of 1.
    const double columns = std::max(1.0, std::ceil(width / plan.tileWorld));
    const double rows = std::max(1.0, std::ceil(length / plan.tileWorld));
    if (columns * rows > MaxTiles)
        return fail(error, "the static colliders span " + metres(width) + " x " + metres(length) +
                               ", more than " + std::to_string(MaxTiles) + " tiles of " +
                               metres(plan.tileWorld) + " (a build takes at most that)"),
               nullptr;
    plan.columns = static_cast<int>(columns);
    plan.rows = static_cast<int>(rows);
    const int tiles = plan.columns * plan.rows;
    const int tileBits = tileBitsFor(tiles);

    // Each triangle goes to every tile its bounds (widened by the tile border) touch. The cells
    // the bounds cover are counted first, so that colliders piled over a wide map are refused
    // before any tile is made.
    const std::vector<float>& v = geometry.vertices;
    struct Bounds {
        // Starts inside out, so the first vertex sets both ends.
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f}; // x and z
    };
    auto boundsOf = [&](size_t t) {
        Bounds b;
        for (int k = 0; k < 3; ++k) {
            const size_t i = static_cast<size_t>(geometry.triangles[t + static_cast<size_t>(k)]) * 3;
            b.lo[0] = std::min(b.lo[0], v[i]);
            b.hi[0] = std::max(b.hi[0], v[i]);
            b.lo[1] = std::min(b.lo[1], v[i + 2]);
            b.hi[1] = std::max(b.hi[1], v[i + 2]);
        }
        return b;
    };
    double covered = 0;
    for (size_t t = 0; t + 2 < geometry.triangles.size(); t += 3) {
        const Bounds b = boundsOf(t);
        auto cells = [&](int axis) {
            // A 1 m side at 0.3 m cells counts floor(3.33) + 1 = 4, and a side of no width still
            // counts 1.
            return std::floor((static_cast<double>(b.hi[axis]) - b.lo[axis]) / cfg.cs) + 1;
        };
        covered += cells(0) * cells(1);
    }
    if (covered > MaxCoveredCells)
        return fail(error, "the static colliders cover " +
                               std::to_string(std::llround(std::min(covered, 1e18))) + " cells of " +
                               std::to_string(cfg.cs) + " m, more than the " +
                               std::to_string(std::llround(MaxCoveredCells)) + " a build takes"),
               nullptr;
    plan.tileTriangles.resize(static_cast<size_t>(tiles));
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    for (size_t t = 0; t + 2 < geometry.triangles.size(); t += 3) {
        const Bounds b = boundsOf(t);
        auto cell = [&](float x, float o, int count) {
            // The border can push a bound to -1 or `count`, and a vertex on the far edge can land
            // on `count` too; the clamp keeps these in the grid.
            return std::clamp(static_cast<int>(std::floor((x - o) / plan.tileWorld)), 0, count - 1);
        };
        // With the defaults, a triangle from 49.5 to 50 m widens to 48.3 to 51.2 m and goes to
        // columns 0 and 1: tile 1's border starts at 49.2 m, so it has to see it.
        const int x0 = cell(b.lo[0] - border, plan.origin[0], plan.columns);
        const int x1 = cell(b.hi[0] + border, plan.origin[0], plan.columns);
        const int y0 = cell(b.lo[1] - border, plan.origin[2], plan.rows);
        const int y1 = cell(b.hi[1] + border, plan.origin[2], plan.rows);
        for (int ty = y0; ty <= y1; ++ty)
            for (int tx = x0; tx <= x1; ++tx) {
                std::vector<int>& list = plan.tileTriangles[static_cast<size_t>(ty * plan.columns + tx)];
                list.insert(list.end(), geometry.triangles.begin() + static_cast<long>(t),
                            geometry.triangles.begin() + static_cast<long>(t + 3));
            }
    }

    // The tiles, shared out among the machine's cores (this thread works too).
    std::vector<TileData> built(static_cast<size_t>(tiles));
    std::atomic<int> next{0};
    auto work = [&] {
        // Each fetch hands out an index once, and `built` is already at full size, so threads
        // write separate elements without a lock.
        for (int i = next++; i < tiles; i = next++)
            built[static_cast<size_t>(i)] = buildTile(plan, i % plan.columns, i / plan.columns, s);
    };
    const int helpers = engine::helperThreads(tiles - 1);
    std::vector<std::future<void>> running;
    // The helpers use this function's locals by reference. `running` is declared after them, so if
    // work() throws here, its futures are destroyed first, and those from std::async wait for
    // their threads.
    for (int i = 0; i < helpers; ++i) running.push_back(std::async(std::launch::async, work));
    work();
    // get() also rethrows what a helper threw, such as bad_alloc, to build's caller.
    for (auto& f : running) f.get();

    auto impl = std::make_unique<Impl>();
    impl->settings = s;
    dtNavMeshParams params{};
    rcVcopy(params.orig, plan.origin);
    params.tileWidth = plan.tileWorld;
    params.tileHeight = plan.tileWorld;
    // Detour packs tile, polygon and a salt of at least 10 bits into a 32-bit reference, which
    // leaves 22 to share. At 4096 tiles, 12 bits go to tiles and 10 to polygons: 1024 per tile.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    bool ok = impl->mesh && impl->query && dtStatusSucceed(impl->mesh->init(&params));
    std::string why = ok ? "" : "Detour could not make the mesh";
    // Runs to the end even after a failure, because each remaining block still has to be freed.
    // The first reason is kept.
    for (TileData& tile : built) {
        if (tile.failed && ok) {
            ok = false;
            why = "Recast failed on a tile";
        }
        if (!tile.data) continue;
        // With DT_TILE_FREE_DATA the mesh owns the block once addTile succeeds; otherwise it is
        // still ours and is freed below.
        if (ok && dtStatusSucceed(impl->mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            ++impl->tiles;
            continue;
        }
        dtFree(tile.data);
    }
    if (ok && impl->tiles == 0) {
        ok = false;
        why = "nothing walkable: no ground wide and high enough for the agent";
    }
    // 4096 is the size of the search's node pool; a search that runs out of nodes gives a partial
    // path.
    if (ok && !dtStatusSucceed(impl->query->init(impl->mesh, 4096))) {
        ok = false;
        why = "Detour could not make the query";
    }
    if (!ok) return fail(error, why), nullptr;
    // The const reference selects Detour's public getTile; the non-const overload is private.
    // Unused slots have a null header.
    const dtNavMesh& mesh = *impl->mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* t = mesh.getTile(i); t && t->header) impl->polygons += t->header->polyCount;
    return std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

int NavMesh::tileCount() const {
    return impl_->tiles;
}
int NavMesh::polygonCount() const {
    return impl_->polygons;
}
const NavSettings& NavMesh::settings() const {
    return impl_->settings;
}

} // namespace fpskit
