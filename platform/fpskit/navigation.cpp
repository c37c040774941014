/*
 * Answers the navigation interface without a mesh: build returns null with a message, and the
 * queries give their failure values. Only adding vertices to a geometry does real work.
 */
#include "fpskit/navigation.h"

namespace fpskit {

struct NavMesh::Impl {
    NavSettings settings;
};

// Impl is complete by this point, which the unique_ptr needs in order to delete it.
NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

// `error` is optional; the null result is what marks failure.
std::shared_ptr<NavMesh> NavMesh::build(const NavGeometry&, const NavSettings&, std::string* error) {
    if (error) *error = "navigation is not built yet";
    return nullptr;
}

bool NavMesh::nearest(engine::Vector3, engine::Vector3&, float) const {
    return false;
}
// Clearing first keeps a caller from reading an earlier path after a false return.
bool NavMesh::findPath(engine::Vector3, engine::Vector3, std::vector<engine::Vector3>& corners) const {
    corners.clear();
    return false;
}
// A negative length cannot be mistaken for the zero of a path that ends where it starts.
float NavMesh::pathLength(engine::Vector3, engine::Vector3) const {
    return -1;
}
engine::Vector3 NavMesh::moveAlongSurface(engine::Vector3 from, engine::Vector3) const {
    return from;
}
int NavMesh::tileCount() const {
    return 0;
}
int NavMesh::polygonCount() const {
    return 0;
}
const NavSettings& NavMesh::settings() const {
    return impl_->settings;
}

// Three floats make a vertex, so with nine floats stored after the insert the new index is 2.
int NavGeometry::addVertex(engine::Vector3 v) {
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    low = engine::Vector3::Min(low, v);
    high = engine::Vector3::Max(high, v);
    return static_cast<int>(vertices.size() / 3 - 1);
}

void NavGeometry::addBox(engine::Vector3, engine::Vector3, engine::Quaternion) {}
void NavGeometry::addGrid(engine::Vector3, engine::Quaternion, const std::vector<float>&, int, int, float,
                          float) {}
NavGeometry NavGeometry::fromScene() {
    return {};
}

Navigation::Navigation(engine::World& world) : world_(world) {}
Navigation::~Navigation() = default;

Navigation* Navigation::current() {
    engine::World* world = engine::World::current();
    return world ? &world->service<Navigation>() : nullptr;
}

void Navigation::requestBuild() {}
bool Navigation::stale() const {
    return true;
}
void Navigation::takeResult() {}
void Navigation::beginFrame() {}

} // namespace fpskit
