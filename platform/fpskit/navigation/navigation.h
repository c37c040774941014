#pragma once
// Navigation on Recast/Detour: a walkable mesh built from the static colliders of the loaded
// scenes (boxes, spheres and capsules by their bounds, terrains by their grid), and path
// queries on it. Recast and Detour stay inside the kit's .cpp files.
//
// The world's Navigation service builds the mesh off the main thread the first time an enemy
// asks for it in a scene, and again when one asks after the colliders it was built from are
// gone (another scene), the old mesh serving meanwhile. The enemies walk once it is ready; with
// reproducible asynchronous loads (the runner) the frame after the request waits for the build,
// so runs repeat exactly.

#include "engine/engine.h"

#include <cstddef>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace fpskit {

class NavCrowd;

struct NavSettings {
    float cellSize = 0.3f;   // metres, across
    float cellHeight = 0.2f; // metres, up
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f; // metres: steps up to this are walked
    float agentMaxSlope = 45;   // degrees
    int tileSize = 168;         // cells along a tile's side
};

// World-space triangles to build from.
struct NavGeometry {
    // The most triangles a build takes (about 100 MB with its tile lists): a box or grid that would
    // pass it is left out, `overflowed` is set, and the build refuses.
    static constexpr size_t MaxTriangles = size_t{1} << 22;

    std::vector<float> vertices; // x, y, z
    std::vector<int> triangles;  // three vertex indices each, counter-clockwise seen from above
    engine::Vector3 low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
    bool overflowed = false;

    // A box of half extents `half` placed by `center` and `rotation` (its sides and top).
    void addBox(engine::Vector3 center, engine::Vector3 half, engine::Quaternion rotation);
    // A height grid: sample (i, j) at origin + rotation * (i * step.x, h, j * step.z), heights
    // row by row along x (rows along z), in metres.
    void addGrid(engine::Vector3 origin, engine::Quaternion rotation, const std::vector<float>& heights,
                 int columns, int rows, float stepX, float stepZ);
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    bool empty() const { return triangles.empty(); }
    // Whether `count` more triangles stay within MaxTriangles; when not, marks the geometry
    // overflowed.
    bool fits(size_t count);

    // Every static collider on active objects of the current world's scenes (triggers and
    // colliders that move with a rigid body left out), each added to `sources` when given.
    static NavGeometry fromScene(std::vector<engine::Ref<engine::Component>>* sources = nullptr);

private:
    int addVertex(engine::Vector3 v);
};

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds a mesh (any thread). Null with the reason in `error` when nothing walkable came
    // out or Recast failed.
    static std::shared_ptr<NavMesh> build(const NavGeometry& geometry, const NavSettings& settings,
                                          std::string* error = nullptr);

    // The queries below use one scratch state: call them from one thread at a time.

    // The point of the mesh nearest to `point` within `reach` metres across (twice that up
    // and down); false when there is none.
    bool nearest(engine::Vector3 point, engine::Vector3& onMesh, float reach = 2) const;
    // Corners of the shortest path on the mesh from `from` to `to`, both ends included.
    // When `to` cannot be reached, the path ends at the reachable point nearest to it and the
    // result is false; false with no corners when either end is off the mesh.
    bool findPath(engine::Vector3 from, engine::Vector3 to, std::vector<engine::Vector3>& corners) const;
    // Length of the path findPath gives, or a negative number when `to` cannot be reached.
    float pathLength(engine::Vector3 from, engine::Vector3 to) const;
    // Where a walker at `from` heading straight for `to` ends on the mesh: it slides along
    // the edges it meets and never leaves the mesh. `from` off the mesh gives `from`.
    engine::Vector3 moveAlongSurface(engine::Vector3 from, engine::Vector3 to) const;

    int tileCount() const;
    int polygonCount() const;
    const NavSettings& settings() const;

    struct Impl;
    // The Detour side, for the kit's own files (the crowd).
    const Impl& impl() const { return *impl_; }

private:
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The world's navigation: the mesh for the loaded scenes, built off the main thread.
class Navigation : public engine::WorldSystem {
public:
    explicit Navigation(engine::World& world);
    ~Navigation() override;

    // The current world's service (made on first use), or null without a world.
    static Navigation* current();

    NavSettings settings;

    // Starts a build for the scenes loaded now, unless the mesh (ready or being built) stands
    // for them. Asked while a build runs, it builds again when that one ends.
    void requestBuild();
    // The mesh, once built. While a rebuild runs, the one before it, unless its scenes are all
    // gone; null before the first and when the last build failed.
    NavMesh* mesh() const { return mesh_.get(); }
    bool building() const { return pending_.valid(); }
    // How many builds have completed in this world (failed ones included).
    int builds() const { return builds_; }
    // The walkers of the mesh, moved at the end of every frame; null without a mesh. A new mesh
    // brings a new crowd.
    NavCrowd* crowd();
    // Waits for the running build, and any asked for meanwhile, and takes the mesh now (tools
    // and tests).
    void waitForBuild() {
        while (pending_.valid()) takeResult();
    }

    void beginFrame() override;
    void endFrame() override;

private:
    bool stale() const;
    void startBuild();
    void takeResult();
    void setMesh(std::shared_ptr<NavMesh> mesh);

    struct Result {
        std::shared_ptr<NavMesh> mesh;
        std::string error;
        std::string scenes; // " for scene \"A\"" and the like, for the log
        bool fault = false; // there were colliders, but no mesh could be built from them
    };
    engine::World& world_;
    std::future<Result> pending_;
    std::shared_ptr<NavMesh> mesh_;
    // What the mesh stands for: the colliders it was built from and the loaded scenes' roots.
    std::vector<engine::Ref<engine::Component>> sources_;
    std::vector<engine::Ref<engine::GameObject>> scenes_;
    int builds_ = 0;
    std::unique_ptr<NavCrowd> crowd_;
    const NavMesh* crowdMesh_ = nullptr; // the mesh the crowd walks
    int crowds_ = 0;
    bool requested_ = false;
    bool again_ = false; // asked while a build ran for a world that has changed since
};

// The horizontal part of a vector: walkers steer on the ground plane.
inline engine::Vector3 flat(engine::Vector3 v) {
    return {v.x, 0, v.z};
}

} // namespace fpskit
